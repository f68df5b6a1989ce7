#pragma once
// A world at a chosen local time holding the notification scheduler alone
// (and, where a test asks, the daily-reward panel on a bare object), on an
// in-memory store that survives restarts of the world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/world/world.hpp"
#include "game/economy/daily_rewards.hpp"

namespace gametest {

class Notifications : public ::testing::Test {
public:
    // A "SendNotification" call, as (text, delay, id).
    struct Sent {
        std::string text;
        int delay;
        int id;
        bool operator==(const Sent&) const = default;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // A new world at `now` ("YYYY-MM-DDTHH:MM:SS") on the same store; the
    // scheduler starts in its first frame.
    void open(const std::string& now, bool withDailyPanel = false);
    // The same without the first frame.
    void create(const std::string& now, bool withDailyPanel = false);
    void frames(int n, float dt = 1.0f / 60.0f);

    // The "SendNotification" calls of this world.
    std::vector<Sent> sent() const;
    std::string stored(const char* key) const;

    eng::Prefs* prefs = nullptr;
    std::unique_ptr<eng::World> world;
    DailyRewards* panel = nullptr;

private:
    std::unique_ptr<eng::Prefs> store_;
};

void PrintTo(const Notifications::Sent& s, std::ostream* os);

}  // namespace gametest
