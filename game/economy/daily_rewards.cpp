/*
 * Carries a reward through two separate steps, offer and claim, that pass nothing directly to each
 * other. The offer picks a ladder index, stores it as a level one higher and turns on the claim
 * button's collider; the claim checks that collider, reads the level back and pays for it. The
 * preference store and the collider are therefore the shared state, and both must be set by an
 * offer before a claim can succeed. The scheduler's text form is parsed first and then takes the
 * same path.
 */
#include "game/economy/daily_rewards.hpp"

#include <optional>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/menus/sound_manager.hpp"

eng::GameObject* DailyRewards::find(const char* name) const {
    // The panel's parts are its children; elsewhere in the scene also serves.
    eng::GameObject* object = gameObject().find(name);
    if (!object) object = gameObject().scene().find(name);
    if (!object) eng::Log::warning(std::string("DailyRewards: no scene object \"") + name + "\"");
    return object;
}

// The stored level counts from 1 and the index from 0, so returning the level unchanged picks the
// following day. With level 2 and a due time of 1000 s, an offer at 87400 s is still on time (1000
// + 86400) and gives index 2, 90 coins; at 87401 s it gives index 0, 30 coins. An offer before the
// due time also counts as on time.
int DailyRewards::dayIndex(const eng::DateTime& notyfDate, const eng::DateTime& now) const {
    auto& prefs = Parser::prefs();
    if (!prefs.hasKey(kLevelKey)) return 0;
    const int level = prefs.getInt(kLevelKey);
    // Only a level of 1 to 4 continues the ladder; anything else (5, or a
    // value the store should never hold) starts it again.
    if (level < 1 || level >= kDays) return 0;
    const bool onTime = now.toSeconds() <= notyfDate.toSeconds() + durationMultiPlicator;
    return onTime ? level : 0;
}

void DailyRewards::ShowDailyRewards(const eng::DateTime& notyfDate) {
    const int d = dayIndex(notyfDate, eng::worldOf(*this).clock().now());
    if (eng::GameObject* marker = find("Claim money_0")) {
        const eng::Vec3 p = marker->localPosition();
        // Only x differs from day to day; y and z stay as the scene placed them.
        marker->setLocalPosition(eng::Vec3(arrPosition[d], p.y, p.z));
        auto* amount = marker->childCount() > 0 ? marker->child(0)->getComponent<eng::TextMesh>() : nullptr;
        if (amount) amount->text = std::to_string(arrWinCoins[d]);
        else eng::Log::warning("DailyRewards: \"Claim money_0\" has no text child for the amount");
    }
    auto& prefs = Parser::prefs();
    // GetDailyRewards pays arrWinCoins[level - 1], so storing d + 1 makes it pay the amount shown
    // now. This must come after dayIndex, which reads the previous level.
    prefs.setInt(kLevelKey, d + 1);
    prefs.save();
    SoundManager::PlayPopout();
    if (auto* anim = gameObject().getComponent<eng::Animation>()) anim->play(kClip, 0, 1);
    setClaimButton(true);
}

// A text that does not parse returns before the level is touched, so the streak is unchanged. The
// busy flag is released because no panel opens whose claim could do it.
void DailyRewards::ShowDailyRewards(const std::string& notyfDate) {
    const std::optional<eng::DateTime> due = eng::parseDateTime(notyfDate);
    if (!due) {
        eng::Log::error("DailyRewards: due time \"" + notyfDate + "\" is no date-time; the reward is not offered");
        Parser::isInterfaceBusy = false;
        return;
    }
    ShowDailyRewards(*due);
}

// Looks the button up directly instead of through find(), which would log a warning on each query.
// A missing button or collider simply means that no offer waits.
bool DailyRewards::offerWaits() const {
    eng::GameObject* button = gameObject().find("Claim money_1");
    if (!button) button = gameObject().scene().find("Claim money_1");
    auto* collider = button ? button->getComponent<eng::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

void DailyRewards::setClaimButton(bool on) const {
    eng::GameObject* button = find("Claim money_1");
    if (auto* collider = button ? button->getComponent<eng::BoxCollider>() : nullptr) collider->setEnabled(on);
}

// The collider is tested before anything is paid and switched off after payment, which limits an
// offer to one payout. Both refusals return before the balance, the panel or the busy flag is
// changed.
bool DailyRewards::GetDailyRewards() {
    if (!offerWaits()) {
        eng::Log::info("DailyRewards: no reward waits to be claimed; the claim is refused");
        return false;
    }
    // A missing level reads as 0 and is refused by the range check, which also keeps level - 1
    // within the five-entry array.
    const int level = Parser::prefs().getInt(kLevelKey, 0);
    if (level < 1 || level > kDays) {
        eng::Log::warning("DailyRewards: stored level " + std::to_string(level) + " is not a day; nothing is paid");
        return false;
    }
    MyPlayer::AddMoney(arrWinCoins[level - 1]);
    SoundManager::PlayPoeni();
    // Starts just short of 1 with speed -1, so the slide-in clip runs backwards.
    if (auto* anim = gameObject().getComponent<eng::Animation>()) anim->play(kClip, 0.9999f, -1);
    setClaimButton(false);
    eng::GameObject* coins = find("coins collected");
    if (auto* emitter = coins ? coins->getComponent<eng::ParticleEmitter>() : nullptr) emitter->emit(kClaimParticles);
    Parser::isInterfaceBusy = false;
    return true;
}

// Built on the first call and shared by all panels. The private wrappers drop the bool result and
// settle which ShowDailyRewards overload is meant.
const eng::MethodTable* DailyRewards::methods() const {
    static const eng::MethodTable table =
        eng::MethodTable::of<DailyRewards>()
            .add("GetDailyRewards", &DailyRewards::claimFromMethodTable)
            .add("ShowDailyRewards", &DailyRewards::showFromMethodTable);
    return &table;
}
