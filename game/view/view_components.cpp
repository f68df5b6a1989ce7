#include "game/view/view_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/scene/scene_links.hpp"
#include "game/view/rotate_girl.hpp"

void registerViewComponents(eng::ComponentTypes& types) { types.add(RotateGirl::kTypeName, RotateGirl::read); }

void setUpView(eng::World& world) {
    RotateGirl::reset();
    registerViewComponents(world.componentTypes());
    SceneLinks::setTarget = [](eng::Component& c, const eng::Vec3& target) {
        if (auto* view = dynamic_cast<RotateGirl*>(&c)) view->setTarget(target);
    };
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        w->scene().forEach<RotateGirl>([&](RotateGirl& r) { game["RotateGirl"] = r.dumpState(); });
    });
}
