/*
 * Puts the studio scene into a state where the reward panels can be driven, then hands tests the
 * panel components, found by object name. openWithPanels has to run before those lookups, since
 * they dereference what it loads without a check.
 */
#include "tests/game/economy/rewards_fixture.hpp"

#include "engine/anim/animation.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"

namespace gametest {

void Rewards::openWithPanels() {
    openAndSettle();
    // gifts() finds its card by this same name, so the bare card has to be gone before the panels
    // file brings in another one.
    world->scene().destroy(object("Kartica pokloni_2"));
    frames(1);
    ASSERT_FALSE(world->loadScene("rewards_panels.json").empty());
    frames(1);
}

DailyRewards& Rewards::daily() { return *object("Claim money_2")->getComponent<DailyRewards>(); }
Pokloni& Rewards::gifts() { return *object("Kartica pokloni_2")->getComponent<Pokloni>(); }

void Rewards::setNow(const eng::DateTime& t) { world->clock().set(t); }

void Rewards::untilStill(const std::string& name) {
    auto* anim = object(name)->getComponent<eng::Animation>();
    // The frame limit keeps a looping clip from hanging the test.
    for (int i = 0; i < 120 && anim->isPlaying(); ++i) frames(1);
}

void Rewards::addRelease(int release, int items) {
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<struct_Item>();
        // addRelease(3, 2) appends r3_0 and r3_1; a second call for the same release repeats those
        // names.
        item->name = "r" + std::to_string(release) + "_" + std::to_string(i);
        item->thumbnail = "th_" + item->name + ".png";
        item->layerIndex = 3;
        item->isFree = true;
        item->dayNotification = release;
        Parser::listFullCategories[0].listItems.push_back(item);
    }
}

int Rewards::particles(const std::string& name) {
    return static_cast<int>(object(name)->getComponent<eng::ParticleEmitter>()->particles().size());
}

}  // namespace gametest
