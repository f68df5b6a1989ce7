#pragma once
// The demo: a button that plays a clip and renames a label a second after a
// tap. It proves the engine and the headless runner end to end; its scene
// lives in content/demo/.
#include <string>

namespace eng {
class World;
}

namespace atelier::demo {

// Registers the demo's component types (only when a demo scene is loaded).
void registerDemo(eng::World& world);

// True for scenes of the demo folder.
bool isDemoScene(const std::string& scene);

}  // namespace atelier::demo
