#pragma once
// Puts the game (or the demo) into a world: registers it and loads the scene.
#include <string>

namespace eng {
class World;
}

namespace atelier {

// `scene` empty: the game's default scene. False (logged) when the scene
// cannot be loaded.
bool setUpGame(eng::World& world, const std::string& scene);

}  // namespace atelier
