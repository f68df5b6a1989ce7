/*
 * Connects the reward components to a world in two ways: readers registered by type name, and a
 * callback that adds their state to the dump. Setup runs once, while the callback looks at the
 * scene each time it is called and so reports the components present then. The JSON helpers only
 * read, through the components' public members.
 */
#include "game/economy/economy_components.hpp"

#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/economy/daily_rewards.hpp"
#include "game/economy/pokloni.hpp"
#include "game/scene_settings.hpp"
#include "game/services/get_jar_reciver_manager.hpp"

namespace {

// A missing object becomes JSON null, so an unlinked child can be told from an inactive one.
// "enabled" appears only if the object has a renderer.
eng::Json objectJson(const eng::GameObject* o) {
    if (!o) return nullptr;
    eng::Json out{{"name", o->name()}, {"active", o->activeSelf()}};
    if (auto* r = o->getComponent<eng::Renderer3D>()) out["enabled"] = r->enabled();
    return out;
}

eng::Json dailyJson(const DailyRewards& d) {
    return eng::Json{{"arrWinCoins", d.winCoins()},
                     {"arrPosition", d.positions()},
                     {"durationMultiPlicator", d.duration()},
                     {"offerWaits", d.offerWaits()}};
}

// item1 to item3 belong to this card, while listItem is static and also holds the quads of other
// living cards.
eng::Json giftsJson(const Pokloni& p) {
    eng::Json quads = eng::Json::array();
    for (const eng::GameObject* o : Pokloni::listItem) quads.push_back(objectJson(o));
    return eng::Json{{"item1", objectJson(p.item1)},       {"item2", objectJson(p.item2)},
                     {"item3", objectJson(p.item3)},       {"sat", objectJson(p.sat)},
                     {"textGore", objectJson(p.textGore)}, {"textDole", objectJson(p.textDole)},
                     {"listItem", std::move(quads)}};
}

}  // namespace

// The quad list is static and would otherwise carry pointers from an earlier world into this one.
void setUpEconomy(eng::World& world) {
    Pokloni::reset();
    auto& types = world.componentTypes();
    types.add(DailyRewards::kTypeName, Game::plainReader<DailyRewards>);
    types.add(Pokloni::kTypeName, Game::plainReader<Pokloni>);
    types.add(GetJarReciverManager::kTypeName, Game::plainReader<GetJarReciverManager>);
    // The callback keeps this pointer, so the world must outlive it. The scene is fetched inside
    // the callback rather than captured here.
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        auto& scene = w->scene();
        // With no such component the key is absent; with several, the last one visited overwrites
        // the others.
        scene.forEach<DailyRewards>([&](DailyRewards& d) { game["DailyRewards"] = dailyJson(d); });
        scene.forEach<Pokloni>([&](Pokloni& p) { game["Pokloni"] = giftsJson(p); });
        scene.forEach<GetJarReciverManager>([&](GetJarReciverManager& r) {
            game["GetJarReciverManager"] = eng::Json{{"dontDestroyOnLoad", r.dontDestroyOnLoad}};
        });
    });
}
