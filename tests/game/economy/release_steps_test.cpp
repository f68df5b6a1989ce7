#include <string>

#include "engine/platform/service_host.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "tests/game/economy/rewards_fixture.hpp"

using gametest::Rewards;

namespace {

class Releases : public Rewards {
protected:
    // The scheduler joins the settled studio with these stored times (seconds
    // relative to now) and release counter.
    void startScheduler(int released, int lastStartAgo, int lastDailyAgo) {
        const eng::DateTime now = world->clock().now();
        auto& prefs = world->prefs();
        prefs.setInt("dayNotification", released);
        prefs.setString("LastStartTime", eng::formatDateTime(eng::DateTime::fromSeconds(now.toSeconds() - lastStartAgo)));
        prefs.setString("LastDailyRewards", eng::formatDateTime(eng::DateTime::fromSeconds(now.toSeconds() - lastDailyAgo)));
        ASSERT_FALSE(world->loadScene("rewards_scheduler.json").empty());
        frames(2);
    }
    // Runs game time (the wall clock follows) in steps of a minute.
    void runMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i) world->step(60.0f);
    }
    void closeCard() {
        gifts().ClosePokloni();
        frames(1);
        untilStill("Kartica pokloni_2");
    }
    float cardY() { return object("Kartica pokloni_2")->localPosition().y; }
    int releaseNotices() {
        int n = 0;
        for (const auto& call : world->host().calls())
            if (call.method == "SendNotification" && std::get<std::string>(call.args[0]) == "New item received") ++n;
        return n;
    }
};

}  // namespace

// The game stays open: one day after the last step its in-game timer fires
// the next one without a restart; the release joins the strip's catalog
// marked new, the card announces it and then previews the release after it.
TEST_F(Releases, TimerFiresTheNextReleaseWhileTheGameStaysOpen) {
    openWithPanels();
    addRelease(4, 3);
    addRelease(5, 3);
    startScheduler(3, 86400, -7200);   // the daily reward comes due two hours after the release
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 3);
    runMinutes(24 * 60 - 1);
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 3);
    EXPECT_FALSE(Parser::isInterfaceBusy);
    runMinutes(2);
    frames(1);
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 4);
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"th_r4_0.png", "th_r4_1.png", "th_r4_2.png"}));
    EXPECT_TRUE(Parser::listCategories[0].listItems.back()->isNew);
    EXPECT_TRUE(Parser::isInterfaceBusy);
    untilStill("Kartica pokloni_2");
    EXPECT_FLOAT_EQ(cardY(), -3.4f);
    closeCard();
    EXPECT_TRUE(gifts().showsPreview());
    EXPECT_EQ(Parser::materials.size(), 3u);
    closeCard();
    EXPECT_FLOAT_EQ(cardY(), 0);
    EXPECT_FALSE(Parser::isInterfaceBusy);
}

// The fourteenth step reached: the counter becomes 15, the last release is
// appended and announced with no preview (there is none after it), no
// further release notice is scheduled, and later checks change nothing.
TEST_F(Releases, FourteenToFifteenIsTheLastRelease) {
    openWithPanels();
    addRelease(15, 2);
    const int noticesBefore = releaseNotices();
    startScheduler(14, 2 * 86400 + 1, 0);
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 15);
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"th_r15_0.png", "th_r15_1.png"}));
    EXPECT_EQ(releaseNotices(), noticesBefore);
    untilStill("Kartica pokloni_2");
    EXPECT_FLOAT_EQ(cardY(), -3.4f);
    closeCard();
    EXPECT_FLOAT_EQ(cardY(), 0);
    EXPECT_FALSE(gifts().showsPreview());
    EXPECT_FALSE(Parser::isInterfaceBusy);
    const size_t items = Parser::listCategories[0].listItems.size();
    runMinutes(3 * 24 * 60);
    EXPECT_EQ(world->prefs().getInt("dayNotification"), 15);
    EXPECT_EQ(Parser::listCategories[0].listItems.size(), items);
    EXPECT_EQ(releaseNotices(), noticesBefore);
}
