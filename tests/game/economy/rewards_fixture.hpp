#pragma once
// The studio with the reward panels of tests/fixtures/game/studio/
// rewards_panels.json in place of its bare gifts card: the daily panel
// ("Claim money_2" with DailyRewards), the gifts card (Pokloni), the coin
// particles "Plusici" and the free-coin receiver.
#include "engine/core/clock.hpp"
#include "game/economy/daily_rewards.hpp"
#include "game/economy/pokloni.hpp"
#include "tests/game/scene/studio_fixture.hpp"

namespace gametest {

class Rewards : public Studio {
protected:
    void openWithPanels();
    DailyRewards& daily();
    Pokloni& gifts();
    void setNow(const eng::DateTime& t);
    // Runs frames until the clip on `object` has stopped (at most 2 s).
    void untilStill(const std::string& object);
    // Items of `release` appended to the full catalog's first category.
    void addRelease(int release, int items);
    int particles(const std::string& object);
};

}  // namespace gametest
