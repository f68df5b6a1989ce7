/*
 * Keeps its schedules in preferences as date-times and compares them with the world clock. start()
 * writes the first times or runs the checks, and the release and reward timers call their check
 * again when they end, so check and timer drive each other while the game is open. A check that
 * finds its time passed stores the new state, posts the next notification and starts a sequence
 * that waits for the interface. The sale has no such timer and is looked at in start() and
 * onResume().
 */
#include "game/notifications/notifikacije.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/daily_rewards.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/scene/main_class.hpp"
#include "game/services/native_plugin.hpp"

Notifikacije* Notifikacije::instance = nullptr;

namespace {

constexpr const char* kReciveNotification = "ReciveNotification";
constexpr const char* kReciveNotificationDailyRewards = "ReciveNotificationDailyRewards";
constexpr const char* kDailyPanelObject = "Claim money_2";
constexpr const char* kController = "Main Camera";
constexpr int kSaturday = 6;
constexpr int kSunday = 0;
constexpr long long kHour = 3600;

eng::DateTime plusSeconds(const eng::DateTime& t, long long s) { return eng::DateTime::fromSeconds(t.toSeconds() + s); }

// A delay outside the int range stops at the nearest limit instead of wrapping into a wrong,
// possibly negative, delay.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

eng::Prefs& Notifikacije::prefs() const { return eng::worldOf(*this).prefs(); }
eng::DateTime Notifikacije::now() const { return eng::worldOf(*this).clock().now(); }

std::optional<eng::DateTime> Notifikacije::storedTime(const char* key) const {
    const std::string text = prefs().getString(key);
    auto t = eng::parseDateTime(text);
    if (!t) eng::Log::error(std::string("Notifikacije: the stored date-time \"") + key + "\" = \"" + text +
                            "\" does not parse; that check is skipped for this run");
    return t;
}

void Notifikacije::storeNow(const char* key) { prefs().setString(key, eng::formatDateTime(now())); }

long long Notifikacije::stepSeconds(int step) const {
    // Widened before multiplying, so the product is formed in 64 bits: 2 × 86400 gives 172800.
    // at() throws for a step outside 0 to 14, so callers keep to that range.
    return static_cast<long long>(dani.at(static_cast<size_t>(step))) * durationMultiPlicator;
}

int Notifikacije::getId(const std::string& text) {
    if (dicNotifikacijeID.empty())
        dicNotifikacijeID = {{kBackGame, kBackGameId}, {kNovaDreska, kNovaDreskaId},
                             {kNextOnSale, kNextOnSaleId}, {kDailyRewards, kDailyRewardsId}};
    auto it = dicNotifikacijeID.find(text);
    return it == dicNotifikacijeID.end() ? kOtherId : it->second;
}

std::string Notifikacije::getText(const std::string& text) {
    // Filled anew because the LanguageManager strings can differ between calls; a map kept from
    // the first call, as getId() keeps its constant ids, would go on giving the old texts.
    dicNotifikacijeText = {{kBackGame, kBackGameText}, {kNovaDreska, LanguageManager::newItemRecived},
                           {kNextOnSale, LanguageManager::allItemsSake}, {kDailyRewards, LanguageManager::dailyRewards}};
    auto it = dicNotifikacijeText.find(text);
    return it == dicNotifikacijeText.end() ? kBackGameText : it->second;
}

void Notifikacije::SendNotification(const std::string& text, long long secDuration) {
    const int id = getId(text);
    NativePlugin::SendNotification(&eng::worldOf(*this).host(), getText(text), clampToInt(secDuration), id);
}

eng::DateTime Notifikacije::Next(int dayOfWeek) const {
    const eng::DateTime today = now();
    const int t = today.dayOfWeek();
    // A weekday equal to today's counts as passed: on Friday (5) Saturday (6) is 1 day away, on
    // Sunday (0) it is 6, and on Saturday itself 6 + 7 - 6 = 7.
    const int days = t < dayOfWeek ? dayOfWeek - t : dayOfWeek + 7 - t;
    return plusSeconds(today, days * 86400LL);
}

// Stopping first leaves one pending timer per name, so a check run on resume replaces the running
// wait rather than adding a second. The name is compared by its text, not by its address.
void Notifikacije::restartTimer(const char* name, long long secondsLeft) {
    stopSequence(name);
    const double wait = static_cast<double>(secondsLeft);
    if (name == std::string_view(kReciveNotification))
        startSequence(name, ReciveNotification(this, wait));
    else
        startSequence(name, ReciveNotificationDailyRewards(this, wait));
}

// The stored dayNotification is the index of the step being waited for, and 15 means all steps are
// done. One call moves at most one step, however long the game was closed: after ten days away
// with two-day steps, one release is reached and the next is counted from now.
void Notifikacije::CheckLocalNotification() {
    const int a = prefs().getInt(kDayNotification, 0);
    if (a >= kSteps || a < 0) return;
    const auto start = storedTime(kLastStartTime);
    if (!start) return;
    const eng::DateTime due = plusSeconds(*start, stepSeconds(a));
    const eng::DateTime current = now();
    if (current.toSeconds() > due.toSeconds()) {
        prefs().setInt(kDayNotification, a + 1);
        prefs().save();
        // After the last step nothing more is scheduled and LastStartTime stays as it was; the
        // counter, now 15, makes later calls return at the top.
        if (a + 1 < kSteps) {
            storeNow(kLastStartTime);
            SendNotification(kNovaDreska, stepSeconds(a + 1));
            // The open game reaches the next step on its own.
            restartTimer(kReciveNotification, stepSeconds(a + 1) + 1);
        }
        Parser::LoadCurrentCategories();
        startSequence("WaitInterfaceNewDreske", WaitInterfaceNewDreske(this));
        prefs().save();
    } else {
        // The extra second matters because the test above is strict: with 60 seconds left the
        // timer waits 61, and the check then finds the clock past the due time instead of exactly
        // on it.
        restartTimer(kReciveNotification, due.toSeconds() - current.toSeconds() + 1);
    }
}

void Notifikacije::ChecklNotificationDailyRewards() {
    const auto last = storedTime(kLastDailyRewards);
    if (!last) return;
    const eng::DateTime due = plusSeconds(*last, durationMultiPlicator);
    const eng::DateTime current = now();
    if (current.toSeconds() > due.toSeconds()) {
        storeNow(kLastDailyRewards);
        prefs().save();
        SendNotification(kDailyRewards, durationMultiPlicator);
        restartTimer(kReciveNotificationDailyRewards, durationMultiPlicator + 1LL);
        startSequence("WaitInterfaceDailyRewards", WaitInterfaceDailyRewards(this, due));
    } else {
        restartTimer(kReciveNotificationDailyRewards, due.toSeconds() - current.toSeconds() + 1);
    }
}

void Notifikacije::CheckOnSale() {
    const eng::DateTime current = now();
    const int weekday = current.dayOfWeek();
    // Set before the early returns below, so the percentage follows the weekday even when nothing
    // new is scheduled.
    Parser::onSalePercent = (weekday == kSaturday || weekday == kSunday) ? kSalePercent : 0;
    eng::DateTime next = Next(kSaturday);
    // The seconds of the current time stay in the result, so two runs aiming at the same Saturday
    // can differ by up to 59 seconds. The hour of tolerance below absorbs that: 00:00:10 stored
    // and 00:00:40 computed count as the same Saturday.
    next.hour = 0;
    next.minute = 0;
    if (prefs().hasKey(kLastNextTimeOnSale)) {
        const auto stored = storedTime(kLastNextTimeOnSale);
        if (!stored) return;
        if (stored->toSeconds() + kHour >= next.toSeconds()) return;   // this Saturday's is already scheduled
    }
    prefs().setString(kLastNextTimeOnSale, eng::formatDateTime(next));
    prefs().save();
    SendNotification(kNextOnSale, next.toSeconds() - current.toSeconds());
}

void Notifikacije::awake() {
    if (!instance) instance = this;
}

void Notifikacije::onDestroy() {
    if (instance == this) instance = nullptr;
}

// A missing key means a first run with nothing due yet, so the time is written and the first
// notification posted without a release or reward. Later runs go through the checks, which restart
// the timers themselves.
void Notifikacije::start() {
    if (prefs().hasKey(kLastStartTime)) {
        CheckLocalNotification();
    } else {
        storeNow(kLastStartTime);
        prefs().setInt(kDayNotification, 0);
        prefs().save();
        SendNotification(kNovaDreska, stepSeconds(0));
        restartTimer(kReciveNotification, stepSeconds(0) + 1);
    }
    if (prefs().hasKey(kLastDailyRewards)) {
        ChecklNotificationDailyRewards();
    } else {
        storeNow(kLastDailyRewards);
        prefs().save();
        SendNotification(kDailyRewards, durationMultiPlicator);
        restartTimer(kReciveNotificationDailyRewards, durationMultiPlicator + 1LL);
    }
    CheckOnSale();
}

void Notifikacije::onResume() {
    if (prefs().hasKey(kLastStartTime)) startSequence("WaitToAllLoad", WaitToAllLoad(this));
    CheckOnSale();
}

eng::Sequence Notifikacije::ReciveNotification(Notifikacije* self, double secDuration) {
    co_await eng::seconds(secDuration);
    self->CheckLocalNotification();
}

eng::Sequence Notifikacije::ReciveNotificationDailyRewards(Notifikacije* self, double secDuration) {
    co_await eng::seconds(secDuration);
    self->ChecklNotificationDailyRewards();
}

eng::Sequence Notifikacije::WaitInterfaceNewDreske(Notifikacije* self) {
    while (Parser::isInterfaceBusy) co_await eng::nextFrame();
    eng::GameObject* controller = self->gameObject().scene().find(kController);
    MainClass* main = controller ? controller->getComponent<MainClass>() : nullptr;
    if (!main) {
        eng::Log::error("Notifikacije: no MainClass on \"Main Camera\"; the new items are not announced");
        co_return;
    }
    // Taken with no co_await since the loop saw it free, so no other sequence can slip in between.
    // MainClass is looked up first, because without it there would be no card to give the flag
    // back.
    Parser::isInterfaceBusy = true;
    main->ResetCategory();
}

eng::Sequence Notifikacije::WaitInterfaceDailyRewards(Notifikacije* self, eng::DateTime notifFireDate) {
    while (Parser::isInterfaceBusy) co_await eng::nextFrame();
    eng::GameObject* panel = self->gameObject().scene().find(kDailyPanelObject);
    DailyRewards* rewards = panel ? panel->getComponent<DailyRewards>() : nullptr;
    // The flag is taken only when the panel is there to give it back.
    if (!rewards) {
        eng::Log::error("Notifikacije: no daily-reward panel on \"Claim money_2\"; the reward is not offered");
        co_return;
    }
    Parser::isInterfaceBusy = true;
    rewards->ShowDailyRewards(notifFireDate);
}

eng::Sequence Notifikacije::WaitToAllLoad(Notifikacije* self) {
    co_await eng::seconds(1);
    self->ChecklNotificationDailyRewards();
    self->CheckLocalNotification();
}

eng::Json Notifikacije::dumpState() const {
    return eng::Json{{"dani", dani},
                     {"durationMultiPlicator", durationMultiPlicator},
                     {"dicNotifikacijeID", dicNotifikacijeID},
                     {"dicNotifikacijeText", dicNotifikacijeText}};
}

std::unique_ptr<eng::Component> Notifikacije::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto c = std::make_unique<Notifikacije>();
    const eng::JsonFields f = eng::componentFields(settings, ctx);
    f.read("durationMultiPlicator", c->durationMultiPlicator);
    if (std::vector<int> dani; f.read("dani", dani)) {
        // The target is a fixed array, so a list of another length is refused whole rather than
        // copied in part or past the end.
        if (dani.size() == kSteps) std::copy(dani.begin(), dani.end(), c->dani.begin());
        else eng::Log::error(f.where() + ": \"dani\" needs " + std::to_string(kSteps) + " entries; default kept");
    }
    return c;
}
