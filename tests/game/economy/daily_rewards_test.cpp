#include <string>

#include "engine/anim/animation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "tests/game/economy/rewards_fixture.hpp"

using gametest::Rewards;

namespace {

const eng::DateTime kDue{2026, 12, 23, 15, 42, 10};

eng::DateTime after(const eng::DateTime& t, int seconds) { return eng::DateTime::fromSeconds(t.toSeconds() + seconds); }

}  // namespace

// The ladder and its streak: the stored level (absent, 0 to 5, and values the
// store should never hold) against an offer exactly one day after it became
// due (on time) or one second later (late).
TEST_F(Rewards, OfferPicksTheDayFromTheLevelAndTheStreak) {
    openWithPanels();
    struct Case {
        int level;   // -100: no key
        bool onTime;
        int day;     // index 0 to 4
    };
    const Case cases[] = {
        {-100, true, 0}, {-100, false, 0}, {0, true, 0}, {0, false, 0}, {1, true, 1}, {1, false, 0},
        {2, true, 2},    {2, false, 0},    {3, true, 3}, {3, false, 0}, {4, true, 4}, {4, false, 0},
        {5, true, 0},    {5, false, 0},    {9, true, 0}, {-2, true, 0},
    };
    const int coins[] = {30, 60, 90, 120, 150};
    const float xs[] = {-0.4918685f, -0.2589254f, -0.02598333f, 0.2131119f, 0.4602766f};
    auto& prefs = world->prefs();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.onTime ? " on time" : " late"));
        if (c.level == -100) prefs.deleteKey("DailyRewadsLevel");
        else prefs.setInt("DailyRewadsLevel", c.level);
        setNow(after(kDue, 86400 + (c.onTime ? 0 : 1)));
        daily().ShowDailyRewards(kDue);
        EXPECT_EQ(prefs.getInt("DailyRewadsLevel"), c.day + 1);
        EXPECT_FLOAT_EQ(object("Claim money_0")->localPosition().x, xs[c.day]);
        EXPECT_FLOAT_EQ(object("Claim money_0")->localPosition().y, 0.04f);
        EXPECT_EQ(object("Iznos dana")->getComponent<eng::TextMesh>()->text, std::to_string(coins[c.day]));
        EXPECT_TRUE(daily().offerWaits());
        EXPECT_TRUE(object("Claim money_2")->getComponent<eng::Animation>()->isPlaying("Colect coins sialzi"));
    }
}

// A claim pays the stored level's coins once: the button's collider goes off,
// the panel slides out, 30 coins burst and the interface is free again.
// The Back key still sees the panel "in" while it slides out; that second
// claim is refused and pays nothing.
TEST_F(Rewards, ClaimPaysOnceAndTheSlideOutRefusesASecond) {
    openWithPanels();
    const int start = MyPlayer::myMoney;
    EXPECT_FALSE(daily().GetDailyRewards());   // no offer yet
    EXPECT_EQ(MyPlayer::myMoney, start);

    world->prefs().setInt("DailyRewadsLevel", 1);
    setNow(after(kDue, 3600));
    Parser::isInterfaceBusy = true;
    daily().ShowDailyRewards(kDue);   // day 2: 60 coins
    untilStill("Claim money_2");
    EXPECT_LT(object("Claim money_2")->localPosition().y, 0.2f);

    backKey();
    EXPECT_EQ(MyPlayer::myMoney, start + 60);
    EXPECT_EQ(world->prefs().getInt("myMoney"), start + 60);
    EXPECT_FALSE(daily().offerWaits());
    EXPECT_FALSE(Parser::isInterfaceBusy);
    EXPECT_EQ(particles("coins collected"), 30);
    EXPECT_LT(object("Claim money_2")->localPosition().y, 0.2f);   // still on its way out

    Parser::isInterfaceBusy = true;   // the next panel took the interface meanwhile
    backKey();
    EXPECT_EQ(MyPlayer::myMoney, start + 60);
    EXPECT_TRUE(Parser::isInterfaceBusy);
    untilStill("Claim money_2");
    EXPECT_FLOAT_EQ(object("Claim money_2")->localPosition().y, 5);
}

// The claim button does what the Back key does, and an offer that was never
// claimed still counts for the streak at the next one.
TEST_F(Rewards, ClaimButtonPaysAndAnUnclaimedOfferKeepsTheStreak) {
    openWithPanels();
    const int start = MyPlayer::myMoney;
    setNow(after(kDue, 10));
    daily().ShowDailyRewards(kDue);   // first offer ever: day 1, never claimed
    untilStill("Claim money_2");
    setNow(after(kDue, 86400 + 20));
    daily().ShowDailyRewards(after(kDue, 86400));
    EXPECT_EQ(world->prefs().getInt("DailyRewadsLevel"), 2);
    untilStill("Claim money_2");
    tap("Claim money_1");
    EXPECT_EQ(MyPlayer::myMoney, start + 60);
    tap("Claim money_1");   // its collider is off now: nothing is hit
    EXPECT_EQ(MyPlayer::myMoney, start + 60);
}

// The scheduler offers by name with the due time as text: a readable time
// offers as usual; one that is not a date-time offers nothing and gives the
// interface back, so the next panel is not locked out for the run.
TEST_F(Rewards, OfferByNameReadsTheDueTime) {
    openWithPanels();
    setNow(after(kDue, 100));
    world->prefs().setInt("DailyRewadsLevel", 2);
    Parser::isInterfaceBusy = true;
    EXPECT_TRUE(daily().receive("ShowDailyRewards", std::string("2026-12-23T15:42:10")));
    EXPECT_EQ(world->prefs().getInt("DailyRewadsLevel"), 3);
    EXPECT_TRUE(daily().offerWaits());
    EXPECT_TRUE(Parser::isInterfaceBusy);
    untilStill("Claim money_2");
    EXPECT_TRUE(daily().GetDailyRewards());

    Parser::isInterfaceBusy = true;
    daily().receive("ShowDailyRewards", std::string("23.12.2026 15:42:10"));
    EXPECT_EQ(world->prefs().getInt("DailyRewadsLevel"), 3);
    EXPECT_FALSE(daily().offerWaits());
    EXPECT_FALSE(Parser::isInterfaceBusy);
}
