#pragma once
// The seam by which the game plugs into the `atelier` executable: the game
// library defines both functions in game/game_entry.cpp.
#include <string>

namespace eng {
class World;
}

namespace atelier {

// Registers the game's component types, its part of the state dump and its
// reset hooks in a freshly made world (before the scene is loaded).
void registerGame(eng::World& world);

// The scene file the game starts with, relative to the content folder.
std::string defaultScene();

}  // namespace atelier
