/*
 * Checks when the scheduler sends its new-item, daily-reward and sale notifications, and what it
 * stores to decide that on the next start. The usual pattern is to open a world once so that the
 * first-start values are written, overwrite some of them through `prefs`, then open again at a
 * chosen time. The second world inherits the edited store but has its own list of sent calls. Sale
 * percentage and interface state are statics of Parser, outside the world.
 */
#include "game/notifications/notifikacije.hpp"

#include <algorithm>

#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/localisation/language_manager.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/notifications/notifications_fixture.hpp"

using gametest::Notifications;
using Sent = Notifications::Sent;

namespace {

constexpr int kNova = Notifikacije::kNovaDreskaId;
constexpr int kDaily = Notifikacije::kDailyRewardsId;
constexpr int kSale = Notifikacije::kNextOnSaleId;

}  // namespace

// With nothing stored, the current time becomes the start of both the release period and the daily
// period, and the release step is written as 0. The sale delay is in whole minutes, so the seconds
// of the start time carry over into the stored Saturday.
TEST_F(Notifications, FirstStartOnAWednesdaySchedulesAllThree) {
    open("2026-12-23T15:42:10");
    // The sale notification is for Saturday 00:00:10, 2 days 8 h 18 min later.
    EXPECT_EQ(sent(), (std::vector<Sent>{{"New item received", 172800, kNova},
                                         {"Daily rewards", 86400, kDaily},
                                         {"All items on sale", 2 * 86400 + 8 * 3600 + 18 * 60, kSale}}));
    EXPECT_EQ(Parser::onSalePercent, 0);
    EXPECT_EQ(stored("LastNextTimeOnSale"), "2026-12-26T00:00:10");
    EXPECT_EQ(stored("LastStartTime"), "2026-12-23T15:42:10");
    EXPECT_EQ(stored("LastDailyRewards"), "2026-12-23T15:42:10");
    EXPECT_EQ(prefs->getInt("dayNotification", -1), 0);
}

// Saturday and Sunday give 30 percent, other days 0. On a Saturday the next sale is a full week's
// Saturday away, even at midnight exactly: 7 * 86400 seconds. On Friday at 23:59:30 it is one
// minute off, and the 30 seconds stay in the stored date.
TEST_F(Notifications, WeekendSaleByDayOfTheWeek) {
    struct Case {
        const char* now;
        int percent;
        const char* saleDate;   // the Saturday the notification is for
        int delay;
    };
    const Case cases[] = {
        {"2026-12-26T10:00:00", 30, "2027-01-02T00:00:00", 6 * 86400 + 14 * 3600},   // Saturday: a week on
        {"2026-12-26T00:00:00", 30, "2027-01-02T00:00:00", 7 * 86400},
        {"2026-12-27T10:00:05", 30, "2027-01-02T00:00:05", 5 * 86400 + 14 * 3600},   // Sunday
        {"2026-12-25T23:59:30", 0, "2026-12-26T00:00:30", 60},                        // Friday night
        {"2026-12-28T08:30:00", 0, "2027-01-02T00:00:00", 4 * 86400 + 15 * 3600 + 30 * 60},   // Monday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        // Dropping the world first leaves open nothing to carry over, so each case is a first
        // start.
        world.reset();
        open(c.now);
        EXPECT_EQ(Parser::onSalePercent, c.percent);
        EXPECT_EQ(stored("LastNextTimeOnSale"), c.saleDate);
        ASSERT_EQ(sent().size(), 3u);
        // The sale is the third call of a first start; the size assertion above keeps this index
        // valid.
        EXPECT_EQ(sent()[2], (Sent{"All items on sale", c.delay, kSale}));
    }
}

TEST_F(Notifications, RestartOnTheSameDaySchedulesNothingNew) {
    open("2026-12-23T15:42:10");
    open("2026-12-23T18:00:00");
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(stored("LastNextTimeOnSale"), "2026-12-26T00:00:10");
    EXPECT_EQ(stored("LastStartTime"), "2026-12-23T15:42:10");
    // A week later the stored Saturday has passed: the next one is scheduled.
    open("2026-12-30T09:00:00");
    EXPECT_EQ(stored("LastNextTimeOnSale"), "2027-01-02T00:00:00");
    ASSERT_FALSE(sent().empty());
    EXPECT_EQ(sent().back(), (Sent{"All items on sale", 2 * 86400 + 15 * 3600, kSale}));
}

// The period is two days, here exceeded by one second. A step up to 14 schedules another release
// and moves LastStartTime to now. The step from 14 to 15 is the last: it schedules nothing and
// leaves the old start time in place.
TEST_F(Notifications, ReleaseStepsWhenThePeriodHasPassed) {
    struct Case {
        int step;              // "dayNotification" before
        int after;
        bool schedulesNext;
    };
    const Case cases[] = {{0, 1, true}, {3, 4, true}, {13, 14, true}, {14, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        world.reset();
        open("2026-12-23T15:42:10");
        // The edit needs the world opened above, since `prefs` points into its store; the next
        // open copies the edited values.
        prefs->setInt("dayNotification", c.step);
        prefs->setString("LastStartTime", "2026-12-21T15:42:09");   // two days and a second ago
        open("2026-12-23T15:42:10");
        EXPECT_EQ(prefs->getInt("dayNotification"), c.after);
        const bool scheduled = !sent().empty() && sent()[0] == Sent{"New item received", 172800, kNova};
        EXPECT_EQ(scheduled, c.schedulesNext);
        EXPECT_EQ(stored("LastStartTime"), c.schedulesNext ? "2026-12-23T15:42:10" : "2026-12-21T15:42:09");
    }
}

// The comparison is strict: at exactly two days the step stays at 0 and the sequence is left
// waiting. At step 15 even a start time years back changes nothing, and no sequence is started.
TEST_F(Notifications, NotYetDueWaitsAndAfterTheLastStepStops) {
    open("2026-12-23T15:42:10");
    prefs->setString("LastStartTime", "2026-12-21T15:42:10");   // due exactly now: not later
    open("2026-12-23T15:42:10");
    EXPECT_EQ(prefs->getInt("dayNotification"), 0);
    EXPECT_TRUE(world->scene().find("Notifikacije")->getComponent<Notifikacije>()->isSequenceRunning(
        "ReciveNotification"));

    prefs->setInt("dayNotification", 15);
    prefs->setString("LastStartTime", "2020-01-01T00:00:00");
    open("2026-12-23T15:42:10");
    EXPECT_EQ(prefs->getInt("dayNotification"), 15);
    EXPECT_FALSE(world->scene().find("Notifikacije")->getComponent<Notifikacije>()->isSequenceRunning(
        "ReciveNotification"));
}

// Frames of 3600 seconds let the two-day timer run out within the test. It is still pending after
// 47 of them and has fired after 49; the next step likewise comes between hours 96 and 98.
TEST_F(Notifications, TheOpenGameUnlocksTheNextStepWhenItsTimerFires) {
    open("2026-12-23T15:42:10");
    frames(47, 3600.0f);   // 47 hours later
    EXPECT_EQ(prefs->getInt("dayNotification"), 0);
    frames(2, 3600.0f);
    EXPECT_EQ(prefs->getInt("dayNotification"), 1);
    // And the step after that, two days after this one was reached.
    frames(47, 3600.0f);
    EXPECT_EQ(prefs->getInt("dayNotification"), 1);
    frames(2, 3600.0f);
    EXPECT_EQ(prefs->getInt("dayNotification"), 2);
    const auto calls = sent();
    // One call from the first start and one for each of the two steps reached.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Sent{"New item received", 172800, kNova}), 3);
    // The daily reward came due on the way, a day (and the hour of a frame) apart: at hours 25, 50 and 75.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Sent{"Daily rewards", 86400, kDaily}), 4);
}

// The period that began on the 22nd at 12:00 ended today at 12:00. Sending the notification and
// restarting the period happen at once; only the offer on the panel waits for the interface.
TEST_F(Notifications, DailyRewardWaitsForTheInterfaceAndIsOfferedWithItsDueTime) {
    open("2026-12-23T15:42:10");
    prefs->setString("LastDailyRewards", "2026-12-22T12:00:00");
    prefs->setInt("DailyRewadsLevel", 3);
    // create is used instead of open so that the busy flag is set before the scheduler's first
    // frame.
    create("2026-12-23T15:42:10", true);
    Parser::isInterfaceBusy = true;   // the gifts card holds the interface
    frames(3);
    EXPECT_EQ(prefs->getInt("DailyRewadsLevel"), 3);   // not offered yet
    EXPECT_EQ(stored("LastDailyRewards"), "2026-12-23T15:42:10");
    EXPECT_EQ(sent(), (std::vector<Sent>{{"Daily rewards", 86400, kDaily}}));

    Parser::isInterfaceBusy = false;
    // Counted from the due time, 3 h 42 min have passed; counted from the old period's start it
    // would be 27 h 42 min, more than a day.
    frames(1);
    // Offered with the moment it became due (12:00 today): within a day of
    // it, so the ladder goes on to day 4. The old period's start would be late.
    EXPECT_EQ(prefs->getInt("DailyRewadsLevel"), 4);
    EXPECT_TRUE(Parser::isInterfaceBusy);
}

// The reward is due but there is no panel to offer it on, so the scheduler logs one line and must
// not leave the interface marked busy.
TEST_F(Notifications, NoDailyPanelLeavesTheInterfaceFree) {
    open("2026-12-23T15:42:10");
    prefs->setString("LastDailyRewards", "2026-12-22T12:00:00");
    open("2026-12-23T15:42:10");
    frames(2);
    EXPECT_FALSE(Parser::isInterfaceBusy);
    EXPECT_EQ(gametest::countLogLines("no daily-reward panel"), 1);
}

// Two stored times are unreadable, giving two log lines. Both strings stay as they were and
// neither check sends anything, while the daily check with its valid time still runs.
TEST_F(Notifications, AStoredTimeThatDoesNotParseStopsOnlyItsCheck) {
    open("2026-12-23T15:42:10");
    prefs->setString("LastStartTime", "23.12.2026 15:42");
    prefs->setString("LastNextTimeOnSale", "");
    prefs->setString("LastDailyRewards", "2026-12-22T12:00:00");
    open("2026-12-24T15:42:10");
    EXPECT_EQ(stored("LastStartTime"), "23.12.2026 15:42");
    EXPECT_EQ(stored("LastNextTimeOnSale"), "");
    EXPECT_EQ(prefs->getInt("dayNotification"), 0);
    EXPECT_EQ(sent(), (std::vector<Sent>{{"Daily rewards", 86400, kDaily}}));
    EXPECT_EQ(gametest::countLogLines("does not parse"), 2);
}

// The clock jumps without any frames, so the running timers do not see the gap; the recheck after
// resuming does. The first 30 frames are half a second, too early, and 70 are about 1.17 seconds.
// The new time is 2 days and almost 18 minutes after the start, so the release step is due.
TEST_F(Notifications, ResumeRechecksAfterASecond) {
    open("2026-12-23T15:42:10");
    world->clock().set(*eng::parseDateTime("2026-12-25T16:00:00"));
    world->pause();
    world->resume();
    frames(30);
    EXPECT_EQ(prefs->getInt("dayNotification"), 0);
    frames(40);
    EXPECT_EQ(prefs->getInt("dayNotification"), 1);
    EXPECT_NE(stored("LastDailyRewards"), "2026-12-23T15:42:10");
}

// An unknown kind gets an id of its own but shares the text of "backGame". The daily id is
// compared with the others because its number is not spelled out in the table.
TEST_F(Notifications, KindsIdsAndTexts) {
    open("2026-12-23T15:42:10");
    auto* n = world->scene().find("Notifikacije")->getComponent<Notifikacije>();
    const struct {
        const char* kind;
        int id;
        const char* text;
    } cases[] = {{"backGame", 1112330, "VRATI SE U IGRICU!"},
                 {"novaDreska", 1112331, "New item received"},
                 {"nextOnSale", 1112332, "All items on sale"},
                 {"dailyRewards", kDaily, "Daily rewards"},
                 {"somethingElse", 1112334, "VRATI SE U IGRICU!"}};
    for (const auto& c : cases) {
        EXPECT_EQ(n->getId(c.kind), c.id) << c.kind;
        EXPECT_EQ(n->getText(c.kind), c.text) << c.kind;
    }
    for (int other : {1112330, 1112331, 1112332, 1112334}) EXPECT_NE(kDaily, other);
    // The texts follow the current language.
    LanguageManager::dailyRewards = "Dnevne nagrade";
    EXPECT_EQ(n->getText("dailyRewards"), "Dnevne nagrade");
}
