#pragma once
// The local notification scheduler: the timers of new-item releases (fifteen
// steps, two days apart), of the daily reward and of the weekend sale. Each
// timer is checked at scene start, on resume and by an in-game sequence while
// the game stays open; a due timer unlocks the next release (and brings in the
// gifts card) or opens the daily-reward panel, and schedules its next
// notification through the service host ("SendNotification": text, delay in
// seconds, id).
//
// Stored date-times use the engine's one fixed format (YYYY-MM-DDTHH:MM:SS,
// local time); a stored value that does not parse stops that check for the
// run, logged, and is left as it is.
//
// Parser::isInterfaceBusy keeps the gifts card and the daily panel from
// opening together: this component waits for it to be free and takes it; the
// panels give it back.
#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class LoadContext;
class Prefs;
}

class Notifikacije : public eng::ComponentOf<Notifikacije> {
public:
    static constexpr const char* kTypeName = "Notifikacije";

    // Notification kinds and their ids. "backGame" is never scheduled by the
    // game; its text is the fallback of unknown kinds.
    static constexpr const char* kBackGame = "backGame";
    static constexpr const char* kNovaDreska = "novaDreska";
    static constexpr const char* kNextOnSale = "nextOnSale";
    static constexpr const char* kDailyRewards = "dailyRewards";
    static constexpr int kBackGameId = 1112330;
    static constexpr int kNovaDreskaId = 1112331;
    static constexpr int kNextOnSaleId = 1112332;
    static constexpr int kDailyRewardsId = 1112333;
    static constexpr int kOtherId = 1112334;
    static constexpr const char* kBackGameText = "VRATI SE U IGRICU!";

    // Preference keys.
    static constexpr const char* kLastStartTime = "LastStartTime";
    static constexpr const char* kDayNotification = "dayNotification";
    static constexpr const char* kLastDailyRewards = "LastDailyRewards";
    static constexpr const char* kLastNextTimeOnSale = "LastNextTimeOnSale";

    static constexpr int kSteps = 15;
    static constexpr int kSalePercent = 30;

    std::array<int, kSteps> dani{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int durationMultiPlicator = 86400;
    std::map<std::string, int> dicNotifikacijeID;           // built on first use
    std::map<std::string, std::string> dicNotifikacijeText;  // rebuilt on every use

    // The scheduler of the scene (the first one woken); none before.
    static Notifikacije* instance;

    // Schedules a notification of kind `text` after `secDuration` seconds.
    // A failed host call is logged and ignored.
    void SendNotification(const std::string& text, long long secDuration);
    int getId(const std::string& text);
    std::string getText(const std::string& text);
    // The date-time of the next given weekday (0 Sunday … 6 Saturday) after
    // today, at the time of day of now; on that weekday itself, a week later.
    eng::DateTime Next(int dayOfWeek) const;

    void CheckLocalNotification();
    void ChecklNotificationDailyRewards();
    void CheckOnSale();

    void awake() override;
    void start() override;
    void onResume() override;
    // Starts after the scene controller (which parses the catalog at its start)
    // and the language manager (the texts), so a release reached at start-up
    // is appended to a loaded catalog, marked new and shown on the card.
    int updateOrder() const override { return 2; }
    void onDestroy() override;
    // The dump's "game.Notifikacije".
    eng::Json dumpState() const;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);
    static void reset() { instance = nullptr; }

private:
    static eng::Sequence ReciveNotification(Notifikacije* self, double secDuration);
    static eng::Sequence ReciveNotificationDailyRewards(Notifikacije* self, double secDuration);
    static eng::Sequence WaitInterfaceNewDreske(Notifikacije* self);
    static eng::Sequence WaitInterfaceDailyRewards(Notifikacije* self, eng::DateTime notifFireDate);
    static eng::Sequence WaitToAllLoad(Notifikacije* self);

    eng::Prefs& prefs() const;
    eng::DateTime now() const;
    // The stored date-time under `key`; none (logged) when it does not parse.
    std::optional<eng::DateTime> storedTime(const char* key) const;
    void storeNow(const char* key);
    long long stepSeconds(int step) const;
    void restartTimer(const char* name, long long secondsLeft);
};
