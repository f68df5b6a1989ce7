/*
 * Registers photo mode's component readers with a world and adds the phone camera's state to the
 * world's dump.
 */
#include "game/photo/photo_components.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/photo/blic.hpp"
#include "game/photo/phone_camera.hpp"
#include "game/scene_settings.hpp"

void setUpPhoto(eng::World& world) {
    world.componentTypes().add(Blic::kTypeName, Game::plainReader<Blic>);
    world.componentTypes().add(PhoneCamera::kTypeName, Game::plainReader<PhoneCamera>);
    // The dump callback runs later, so it keeps the world's pointer and asks for the scene each
    // time.
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        // The quad hides itself while the camera is off: look at hidden objects too.
        w->scene().forEachObject([&](eng::GameObject& object) {
            // With several cameras, the one visited last fills the entry.
            if (auto* camera = object.getComponent<PhoneCamera>()) game["PhoneCamera"] = camera->dumpState();
        });
    });
}
