/*
 * Makes one posting pass over the save folder's store and logs how many notifications went out and
 * how many remain.
 */
#include "app/post_notifications.hpp"

#include <filesystem>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/desktop_notifications.hpp"

namespace atelier {

int postNotificationsNow(const std::string& saveDir, const std::optional<std::string>& now) {
    eng::NotificationStore store(std::filesystem::path(saveDir) / eng::NotificationStore::kFileName);
    auto poster = eng::makeLibnotifyPoster("atelier");
    // A given time replaces the system clock, so what counts as due can be set from outside.
    const eng::DateTime at = now ? *eng::parseDateTime(*now) : eng::SystemClock().now();
    const int shown = eng::postDueNotifications(store, *poster, at, "Atelier");
    eng::Log::info("notifications: " + std::to_string(shown) + " posted, " + std::to_string(store.all().size()) +
                   " still waiting");
    return 0;
}

}  // namespace atelier
