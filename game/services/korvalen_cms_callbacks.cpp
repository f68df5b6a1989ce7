// KorvalenCMS: the messages the ad service sends back. Every message is
// outside input: a text of the wrong form is ignored (logged, statusText kept).
#include <array>
#include <optional>

#include "engine/anim/animation.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scene/main_class.hpp"
#include "game/scroller/quad_item.hpp"
#include "game/services/host_amount.hpp"
#include "game/services/korvalen_cms.hpp"

void KorvalenCMS::status(const std::string& line) {
    statusText = line;
    eng::Log::info("KorvalenCMS: " + line);
}

void KorvalenCMS::ignored(const char* callback, const std::string& message) {
    eng::Log::warning(std::string("KorvalenCMS.") + callback + ": message \"" + message + "\" ignored");
}

void KorvalenCMS::onCMSReady(const std::string& msg) {
    // The match is exact: "True" is ignored and cmsReady keeps its value.
    if (msg != "true" && msg != "false") return ignored("onCMSReady", msg);
    cmsReady = msg == "true";
    status("CMS ready: " + msg);
}

void KorvalenCMS::BannerAlert(const std::string& message) {
    if (message == "Ready") bannerReady = true;
    else if (message != "Unavailable") return ignored("BannerAlert", message);
    status("Banner: " + message);
}

void KorvalenCMS::rewardEffect() {
    // The method is static, so it finds the particles through the bound scene. A missing scene,
    // object or emitter costs only the particles; the sound plays either way.
    eng::GameObject* plusici = scene_ ? scene_->find(kRewardParticles) : nullptr;
    if (auto* emitter = plusici ? plusici->getComponent<eng::ParticleEmitter>() : nullptr) emitter->play();
    else eng::Log::warning(std::string("KorvalenCMS: no particle emitter \"") + kRewardParticles + "\"");
    SoundManager::PlayPoeni();
}

void KorvalenCMS::RewardFinished(const std::string& amount) {
    // The text is parsed before the wallet, the effect or the status line is touched, so a refused
    // amount leaves all three alone.
    const std::optional<int> coins = readHostAmount(amount);
    if (!coins) return ignored("RewardFinished", amount);
    MyPlayer::AddMoney(*coins);
    rewardEffect();
    status("Reward: " + std::to_string(*coins) + " coins");
}

namespace {

void hide(eng::GameObject* object) {
    if (object) object->setActive(false);
}

}  // namespace

// The pending item was earned: it is owned from now on, put on the model and
// its tile shows the unlock.
void KorvalenCMS::onRewarded() {
    // Everything below reads tempItem, so without a pending item the message has to end here.
    if (!tempItem) return eng::Log::warning("KorvalenCMS.onRewarded: no item is waiting for its reward");
    // Ownership is recorded before anything is shown: the flag serves the running game, the saved
    // key later ones. The early returns further down and in dressRewardedItem therefore cannot
    // cost the player the item.
    tempItem->isFree = true;
    Parser::prefs().setInt(tempItem->thumbnail, 1);
    Parser::prefs().save();
    dressRewardedItem();
    // The tile may show another item by now (the strip recycles its tiles).
    eng::GameObject* tile = buy ? buy->parent() : nullptr;
    auto* quad = tile ? tile->getComponent<QuadItem>() : nullptr;
    // Only a tile known to show a different item stops here. If the tile or its QuadItem cannot be
    // found, quad is null and the labels, clip and particles are still handled, each skipped on
    // its own when its object is missing.
    if (quad && quad->item() != tempItem) {
        status("Unlocked " + tempItem->thumbnail + " (its tile shows another item now)");
        return;
    }
    hide(cenaSpustena);
    hide(cena);
    if (auto* anim = buy ? buy->getComponent<eng::Animation>() : nullptr) anim->play(QuadItem::kClipIn);
    if (auto* emitter = buyPartikli ? buyPartikli->getComponent<eng::ParticleEmitter>() : nullptr)
        emitter->emit(kUnlockParticles);
    status("Unlocked " + tempItem->thumbnail);
}

// itemClecked looks the index up in the open category: only when that is still
// the earned item (the player may have changed category meanwhile) is it put on.
void KorvalenCMS::dressRewardedItem() {
    eng::GameObject* camera = scene_ ? scene_->find("Main Camera") : nullptr;
    auto* main = camera ? camera->getComponent<MainClass>() : nullptr;
    if (!main) return eng::Log::warning("KorvalenCMS.onRewarded: no MainClass on \"Main Camera\"; the item is not put on");
    const int category = main->currentCategory;
    // The tests run from left to right, so each list is indexed only after its bounds are checked:
    // with 5 items, index 5 fails on the size test and listItems[5] is never read. The sizes are
    // cast to int to compare signed with signed.
    const bool sameItem = category >= 0 && category < static_cast<int>(Parser::listCategories.size()) && index >= 0 &&
                          index < static_cast<int>(Parser::listCategories[category].listItems.size()) &&
                          Parser::listCategories[category].listItems[index] == tempItem;
    if (!sameItem)
        return eng::Log::warning("KorvalenCMS.onRewarded: " + tempItem->thumbnail +
                                 " is no longer the open category's item " + std::to_string(index) +
                                 "; unlocked without putting it on");
    main->itemClecked(index);
}

void KorvalenCMS::TurnOffUserInteraction() {
    Input::TurnOffUserInteraction();
    status("User interaction off");
}

void KorvalenCMS::TurnOnUserInteraction() {
    // When overRideNeeded is not set, the input is not being held off, so there is nothing to turn
    // on and the message passes without a status line.
    if (!Input::overRideNeeded) return;
    Input::TurnOnUserInteraction();
    status("User interaction on");
}

void KorvalenCMS::VideoADAlert(const std::string& message) {
    static constexpr std::array<const char*, 5> known = {"Ready", "NotReady", "Started", "Ended", "Reward"};
    // The comparison is by characters, since message is a std::string. The first match returns, so
    // ignored is reached only when none of the words fits.
    for (const char* k : known)
        if (message == k) return status("Video: " + message);
    ignored("VideoADAlert", message);
}

namespace {

// The fields of a "#"-separated message when it has at least `count`.
std::optional<std::vector<std::string>> fields(const std::string& message, size_t count) {
    // The count is a minimum: "Ready#a#b" passes a check for 2, and the third field is simply not
    // read by such a caller. "Ready" alone gives one part and is refused.
    auto parts = eng::split(message, "#");
    if (parts.size() < count) return std::nullopt;
    return parts;
}

bool isReadiness(const std::string& s) { return s == "Ready" || s == "NotReady"; }

}  // namespace

void KorvalenCMS::isActionLoadedResult(const std::string& fullMessage) {
    const auto f = fields(fullMessage, 2);
    // The test for f comes first because the first field may be read only when the split
    // succeeded. Readiness arrives before the name, and the status line turns them round:
    // "Ready#shop" becomes "Action shop: Ready".
    if (!f || !isReadiness((*f)[0])) return ignored("isActionLoadedResult", fullMessage);
    status("Action " + (*f)[1] + ": " + (*f)[0]);
}

void KorvalenCMS::InterstitialStatus(const std::string& fullMessage) {
    // Same form as isActionLoadedResult: readiness first, then what it is about.
    const auto f = fields(fullMessage, 2);
    if (!f || !isReadiness((*f)[0])) return ignored("InterstitialStatus", fullMessage);
    status("Interstitial " + (*f)[1] + ": " + (*f)[0]);
}

void KorvalenCMS::ValueFromServer(const std::string& msg) {
    // The value comes last here: "a#b#c" is shown as "Value a/b: c". A value that itself holds "#"
    // is shown only up to that sign.
    const auto f = fields(msg, 3);
    if (!f) return ignored("ValueFromServer", msg);
    status("Value " + (*f)[0] + "/" + (*f)[1] + ": " + (*f)[2]);
}

void KorvalenCMS::ReturnedValueFromServer(const std::string& msg) {
    const auto f = fields(msg, 3);
    if (!f) return ignored("ReturnedValueFromServer", msg);
    // Unlike in ValueFromServer, the value comes first and the option and field follow: "5#10#83"
    // is shown as "Returned value 10/83: 5".
    const std::string& option = (*f)[1];
    const std::string& field = (*f)[2];
    // Option and field are accepted as pairs, so 10/100 is refused although both numbers occur in
    // the list. They are compared as text, so "010" does not count as "10".
    const bool known = (option == "10" && (field == "83" || field == "102")) || (option == "12" && field == "100");
    if (!known) return ignored("ReturnedValueFromServer", msg);
    status("Returned value " + option + "/" + field + ": " + (*f)[0]);
}

void KorvalenCMS::CurrentTime(const std::string& date) {
    const std::optional<eng::DateTime> t = parseServerTime(date);
    if (!t) return ignored("CurrentTime", date);
    status("Server time: " + eng::formatDateTime(*t));
}

namespace {

// Exactly `width` decimal digits at `pos`.
std::optional<int> digits(const std::string& s, size_t pos, size_t width) {
    // Checked before the loop so that no character past the end is read.
    if (pos + width > s.size()) return std::nullopt;
    int value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        // A sign or a space is refused too, so a result is never negative. With the widths of 2
        // and 4 used here it stays at or below 9999 and cannot overflow.
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    return value;
}

// Hours, minutes and seconds have no lower check because digits cannot return a negative number.
// The month is tested before it indexes kDays, so an out-of-range month never reaches the table.
bool validDate(int y, int mo, int d, int h, int mi, int s) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59) return false;
    // February is listed with 29 days and cut back here for common years: 29.02.2024 and
    // 29.02.2000 pass, 29.02.2023 and 29.02.1900 do not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return mo != 2 || d <= 28 || leap;
}

}  // namespace

std::optional<eng::DateTime> KorvalenCMS::parseServerTime(const std::string& text) {
    // dd.MM.yyyy HH:mm:ss
    if (text.size() != 19 || text[2] != '.' || text[5] != '.' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The positions skip the separators tested above: "05.03.2024 07:08:09" gives day 5, month 3,
    // year 2024, then 7, 8 and 9.
    const auto d = digits(text, 0, 2), mo = digits(text, 3, 2), y = digits(text, 6, 4);
    const auto h = digits(text, 11, 2), mi = digits(text, 14, 2), s = digits(text, 17, 2);
    // All six fields are tested before validDate dereferences them; the order of the || chain
    // matters.
    if (!d || !mo || !y || !h || !mi || !s || !validDate(*y, *mo, *d, *h, *mi, *s)) return std::nullopt;
    // The text has the day first, DateTime the year first.
    return eng::DateTime{*y, *mo, *d, *h, *mi, *s};
}

const eng::MethodTable* KorvalenCMS::methods() const {
    // Built on the first call and shared by all bridges. The names are what incoming messages are
    // matched by, so they have to stay the same as those in NativePlugin::kMessages; a callback
    // added to one list needs adding to the other.
    static const eng::MethodTable table = eng::MethodTable::of<KorvalenCMS>()
        .add("onCMSReady", &KorvalenCMS::onCMSReady)
        .add("BannerAlert", &KorvalenCMS::BannerAlert)
        .add("RewardFinished", &KorvalenCMS::RewardFinished)
        .add("onRewarded", &KorvalenCMS::onRewarded)
        .add("TurnOffUserInteraction", &KorvalenCMS::TurnOffUserInteraction)
        .add("TurnOnUserInteraction", &KorvalenCMS::TurnOnUserInteraction)
        .add("VideoADAlert", &KorvalenCMS::VideoADAlert)
        .add("isActionLoadedResult", &KorvalenCMS::isActionLoadedResult)
        .add("InterstitialStatus", &KorvalenCMS::InterstitialStatus)
        .add("ValueFromServer", &KorvalenCMS::ValueFromServer)
        .add("ReturnedValueFromServer", &KorvalenCMS::ReturnedValueFromServer)
        .add("CurrentTime", &KorvalenCMS::CurrentTime);
    return &table;
}
