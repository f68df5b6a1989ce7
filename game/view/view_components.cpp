/*
 * Hooks RotateGirl into a world, so that scene files can create it and the state dump shows it.
 */
#include "game/view/view_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/view/rotate_girl.hpp"

void registerViewComponents(eng::ComponentTypes& types) { types.add(RotateGirl::kTypeName, RotateGirl::read); }

void setUpView(eng::World& world) {
    RotateGirl::reset();
    registerViewComponents(world.componentTypes());
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        // Each RotateGirl writes the same key, so with several the last one visited is shown.
        w->scene().forEach<RotateGirl>([&](RotateGirl& r) { game["RotateGirl"] = r.dumpState(); });
    });
}
