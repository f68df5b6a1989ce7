/*
 * Shows notifications through libnotify, which is started on first need. available() looks for a
 * session bus, then starts the library, and keeps the outcome in state_. Any failure, at the start
 * or in a later post(), makes the poster unavailable for the rest of its life, so the warning is
 * logged once and further posts return false at once.
 */
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/desktop_notifications.hpp"

namespace eng {
namespace {

// A session bus is named in the environment or sits at the usual runtime path;
// without one libnotify would only fail (or try to start a bus).
bool sessionBusPresent() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // With an error code, exists() answers false instead of throwing when the path cannot be
    // examined.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

class LibnotifyPoster final : public NotificationPoster {
public:
    explicit LibnotifyPoster(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyPoster() override {
        // Kept apart from state_: after a refused notification the state is Unavailable, yet the
        // library was started and must still be shut down.
        if (initialised_) notify_uninit();
    }

    bool available() override {
        if (state_ == State::Unknown) {
            if (!sessionBusPresent()) fail("there is no session bus");
            else if (!(initialised_ = notify_init(appName_.c_str()))) fail("libnotify could not start");
            else state_ = State::Ready;
        }
        return state_ == State::Ready;
    }

    bool post(const std::string& title, const std::string& text) override {
        if (!available()) return false;
        NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), nullptr);
        GError* error = nullptr;
        const bool shown = notify_notification_show(n, &error);
        g_object_unref(G_OBJECT(n));
        if (!shown) {
            // fail() uses the message before the GError that owns it is freed; a failure without
            // details gets a general reason.
            fail(error && error->message ? error->message : "the notification service refused it");
            if (error) g_error_free(error);
        }
        return shown;
    }

private:
    enum class State { Unknown, Ready, Unavailable };
    void fail(const std::string& why) {
        state_ = State::Unavailable;
        Log::warning("notifications: the desktop cannot show notifications (" + why +
                     "); scheduled ones stay stored for `atelier --post-notifications`");
    }
    std::string appName_;
    State state_ = State::Unknown;
    bool initialised_ = false;
};

}  // namespace

std::unique_ptr<NotificationPoster> makeLibnotifyPoster(const std::string& appName) {
    return std::make_unique<LibnotifyPoster>(appName);
}

}  // namespace eng
