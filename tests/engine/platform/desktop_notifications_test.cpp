/*
 * Covers the path of a notification from being scheduled, through a JSON file, to being posted
 * once due. The store keeps its entries on disk under their ids; postDueNotifications hands the
 * due ones to a poster and drops those that were shown. Most tests use a recording poster and pass
 * the time in, so neither a desktop service nor the real clock plays a part.
 */
#include "engine/platform/desktop_notifications.hpp"

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "tests/engine/platform/desktop_support.hpp"

namespace {

class Store : public desktoptest::TempFolder {
protected:
    // Dereferences the parsed result unchecked, so pass a well-formed date and time.
    eng::DateTime at(const char* t) { return *eng::parseDateTime(t); }
    std::filesystem::path file() const { return dir / eng::NotificationStore::kFileName; }
};

TEST_F(Store, SameIdReplacesAndTheFileCarriesOver) {
    {
        eng::NotificationStore store(file());
        ASSERT_TRUE(store.schedule({1, "New item received", at("2026-12-25T15:42:10")}));
        ASSERT_TRUE(store.schedule({2, "Daily rewards", at("2026-12-24T15:42:10")}));
        ASSERT_TRUE(store.schedule({1, "New item received", at("2026-12-27T08:00:00")}));
    }
    // The first store is gone by now, so these entries can come only from the file.
    eng::NotificationStore again(file());
    EXPECT_EQ(again.all(), (std::vector<eng::StoredNotification>{{2, "Daily rewards", at("2026-12-24T15:42:10")},
                                                                 {1, "New item received", at("2026-12-27T08:00:00")}}));
}

TEST_F(Store, DueOnesArePostedEarliestFirstAndDropped) {
    eng::NotificationStore store(file());
    store.schedule({3, "sale", at("2026-12-26T00:00:10")});
    store.schedule({1, "new", at("2026-12-25T15:42:10")});
    store.schedule({2, "daily", at("2026-12-24T15:42:10")});
    std::vector<std::string> shown;
    desktoptest::RecordingPoster poster(true, &shown);
    // An entry due exactly now counts as due: "new" has the same time as this call. The result is
    // the number posted, here 2 of 3.
    EXPECT_EQ(eng::postDueNotifications(store, poster, at("2026-12-25T15:42:10"), "Atelier"), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"daily", "new"}));
    EXPECT_EQ(store.all(), (std::vector<eng::StoredNotification>{{3, "sale", at("2026-12-26T00:00:10")}}));
}

TEST_F(Store, WithoutADesktopServiceNothingIsLost) {
    eng::NotificationStore store(file());
    store.schedule({2, "daily", at("2026-12-24T15:42:10")});
    // This poster refuses every text, so the overdue entry has to stay stored for a later attempt.
    desktoptest::RecordingPoster down(false);
    EXPECT_EQ(eng::postDueNotifications(store, down, at("2026-12-25T00:00:00"), "Atelier"), 0);
    EXPECT_EQ(store.all().size(), 1u);
}

TEST_F(Store, UnsoundEntriesAreSkippedAndAFileOfNoJsonReadsEmpty) {
    eng::Log::setEcho(false);
    // One sound entry among four bad ones: an id given as text, a date that does not parse, an id
    // beyond 32 bits and an element that is no object.
    ASSERT_TRUE(eng::writeFileAtomic(file(), R"({"notifications": [
        {"id": 1, "text": "ok", "due": "2026-12-24T10:00:00"},
        {"id": "2", "text": "id as text", "due": "2026-12-24T10:00:00"},
        {"id": 3, "text": "bad date", "due": "tomorrow"},
        {"id": 99999999999, "text": "too big", "due": "2026-12-24T10:00:00"},
        7 ]})"));
    eng::NotificationStore store(file());
    EXPECT_EQ(store.all(), (std::vector<eng::StoredNotification>{{1, "ok", at("2026-12-24T10:00:00")}}));
    // The same store object sees the new content, so all() goes back to the file rather than to a
    // copy in memory.
    ASSERT_TRUE(eng::writeFileAtomic(file(), "{not json"));
    EXPECT_TRUE(store.all().empty());
    // Scheduling over a damaged file starts a sound one.
    ASSERT_TRUE(store.schedule({4, "fresh", at("2026-12-24T11:00:00")}));
    EXPECT_EQ(store.all().size(), 1u);
    eng::Log::setEcho(true);
}

TEST(LibnotifyPoster, WithNoSessionBusItSaysSoOnceAndShowsNothing) {
    // Both overrides are declared before the poster, so they outlast it and then restore the
    // variables.
    const desktoptest::EnvOverride noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    const desktoptest::EnvOverride noRuntime("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
    eng::Log::setEcho(false);
    eng::Log::clear();
    auto poster = eng::makeLibnotifyPoster("atelier-test");
    EXPECT_FALSE(poster->available());
    EXPECT_FALSE(poster->post("Atelier", "hello"));
    EXPECT_FALSE(poster->available());
    // Two availability checks and one post failed, yet a single line was logged.
    EXPECT_EQ(eng::Log::lines().size(), 1u);
    eng::Log::setEcho(true);
}

}  // namespace
