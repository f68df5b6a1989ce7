// The browser build shows no notifications by itself: they stay stored in the
// save folder (as on a desktop without a notification service).
#include "engine/core/log.hpp"
#include "engine/platform/desktop_notifications.hpp"

namespace eng {
namespace {

class NoPoster final : public NotificationPoster {
public:
    bool available() override {
        if (!logged_) Log::info("notifications: the browser build posts none; they stay stored");
        logged_ = true;
        return false;
    }
    bool post(const std::string&, const std::string&) override { return false; }

private:
    bool logged_ = false;
};

}  // namespace

std::unique_ptr<NotificationPoster> makeLibnotifyPoster(const std::string&) { return std::make_unique<NoPoster>(); }

}  // namespace eng
