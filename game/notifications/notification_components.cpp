/*
 * Wires both notification components into one world. The dump callback looks them up at dump time,
 * so they may come and go with their scenes.
 */
#include "game/notifications/notification_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "game/notifications/notifikacije.hpp"
#include "game/notifications/system_messaging.hpp"
#include "game/scene_settings.hpp"

void setUpNotifications(eng::World& world) {
    Notifikacije::reset();
    SystemMessaging::reset();
    // Must follow reset(), which nulls the web pointer; in the other order the internet check
    // would report offline.
    SystemMessaging::bind(&world.web());
    world.componentTypes().add(Notifikacije::kTypeName, Notifikacije::read);
    world.componentTypes().add(SystemMessaging::kTypeName, Game::plainReader<SystemMessaging>);
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        w->scene().forEach<Notifikacije>([&](Notifikacije& n) { game["Notifikacije"] = n.dumpState(); });
        if (const SystemMessaging* strip = SystemMessaging::Show) game["SystemMessaging"] = strip->dumpState();
    });
}
