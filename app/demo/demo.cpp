/*
 * Recognises a demo scene by its leading "demo/" and adds the button's component type to a world.
 */
#include "app/demo/demo.hpp"

#include "app/demo/demo_button.hpp"
#include "engine/world/world.hpp"

namespace atelier::demo {

void registerDemo(eng::World& world) { DemoButton::registerType(world.componentTypes()); }

bool isDemoScene(const std::string& scene) { return scene.rfind("demo/", 0) == 0; }

}  // namespace atelier::demo
