#pragma once
// Local notifications on the desktop: a store of scheduled notifications in
// the writable folder, and a poster that shows one on the desktop.
//
// The store is one JSON file ({"notifications": [{"id", "text", "due"}]},
// "due" in local time as YYYY-MM-DDTHH:MM:SS), written atomically after each
// change and read again before each change, so the game and a separate
// `--post-notifications` run share it. Entries that are not sound are
// skipped and logged; a file that is no JSON at all is read as empty.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"

namespace eng {

struct StoredNotification {
    int id = 0;
    std::string text;
    DateTime due;
    bool operator==(const StoredNotification&) const = default;
};

class NotificationStore {
public:
    static constexpr const char* kFileName = "notifications.json";
    explicit NotificationStore(std::filesystem::path file);

    // Adds `n`, replacing a stored one with the same id. False (logged) when
    // the file could not be written; the old file stays.
    bool schedule(const StoredNotification& n);
    // The stored notifications due at `now` (due not later than now), earliest first.
    std::vector<StoredNotification> due(const DateTime& now);
    // Drops the stored notification `n` (same id and due time) after it was posted.
    bool remove(const StoredNotification& n);
    std::vector<StoredNotification> all();

private:
    std::vector<StoredNotification> read() const;
    bool write(const std::vector<StoredNotification>& list) const;
    std::filesystem::path file_;
};

// Shows a notification on the desktop.
class NotificationPoster {
public:
    virtual ~NotificationPoster() = default;
    // False when the desktop cannot show notifications (no session bus, no
    // notification service); the poster says so in the log once.
    virtual bool available() = 0;
    virtual bool post(const std::string& title, const std::string& text) = 0;
};

// libnotify (freedesktop notifications over the session bus).
std::unique_ptr<NotificationPoster> makeLibnotifyPoster(const std::string& appName);

// Posts the notifications of `store` due at `now` through `poster` and drops
// each one that was shown. Returns how many were shown.
int postDueNotifications(NotificationStore& store, NotificationPoster& poster, const DateTime& now,
                         const std::string& title);

}  // namespace eng
