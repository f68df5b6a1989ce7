/*
 * Picks the scene, registers the component types and only then loads, since loading builds
 * components from those types; a scene that yields no objects counts as a failure.
 */
#include "app/game_setup.hpp"

#include "app/demo/demo.hpp"
#include "app/game_entry.hpp"
#include "engine/core/log.hpp"
#include "engine/world/world.hpp"

namespace atelier {

bool setUpGame(eng::World& world, const std::string& sceneOption) {
    std::string scene = sceneOption.empty() ? defaultScene() : sceneOption;
    registerGame(world);
    if (demo::isDemoScene(scene)) demo::registerDemo(world);
    if (world.loadScene(scene).empty()) {
        eng::Log::error("the scene " + scene + " has no objects; the game cannot start");
        return false;
    }
    return true;
}

}  // namespace atelier
