/*
 * Builds worlds with a fixed clock and carries the stored preferences from one world to the next,
 * which is how a test restarts the game at another time. A test calls open or create first, then
 * steps frames and reads back the recorded host calls and the stored strings.
 */
#include "tests/game/notifications/notifications_fixture.hpp"

#include <ostream>

#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/game.hpp"
#include "game/notifications/notifikacije.hpp"

namespace gametest {

void Notifications::SetUp() {
    eng::Log::clear();
    Game::registerWithWorlds();
}

void Notifications::TearDown() { world.reset(); }

// The world owns its store, so a restart hands the same values to a new one.
void Notifications::open(const std::string& now, bool withDailyPanel) {
    create(now, withDailyPanel);
    frames(1);
}

void Notifications::create(const std::string& now, bool withDailyPanel) {
    eng::Prefs carried;
    // The copy must be taken before the reset, which destroys the old store. With no world, as
    // after a test's own world.reset(), the new store starts empty.
    if (world) carried = world->prefs();
    world.reset();
    eng::Platform platform;
    platform.clock = std::make_unique<eng::FixedClock>(*eng::parseDateTime(now));
    platform.prefs = std::make_unique<eng::Prefs>(std::move(carried));
    world = std::make_unique<eng::World>(eng::WorldOptions{}, std::move(platform));
    // Repointed for the new world; a pointer kept from the previous one dangles.
    prefs = &world->prefs();
    world->scene().create("Notifikacije").addComponent<Notifikacije>();
    panel = withDailyPanel ? &world->scene().create("Claim money_2").addComponent<DailyRewards>() : nullptr;
}

void Notifications::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->step(dt);
}

std::vector<Notifications::Sent> Notifications::sent() const {
    std::vector<Sent> out;
    // The calls belong to the current world, so a restart begins with an empty list.
    for (const auto& call : world->host().calls()) {
        if (call.method != "SendNotification" || call.args.size() != 3) continue;
        out.push_back({std::get<std::string>(call.args[0]), std::get<int>(call.args[1]), std::get<int>(call.args[2])});
    }
    return out;
}

std::string Notifications::stored(const char* key) const { return prefs->getString(key); }

void PrintTo(const Notifications::Sent& s, std::ostream* os) {
    *os << "{\"" << s.text << "\", " << s.delay << ", " << s.id << "}";
}

}  // namespace gametest
