#include "game/notifications/notification_texts.hpp"

// The language manager's texts of these three notifications. Until the
// language manager holds them, the English texts it starts with.
NotificationTexts currentNotificationTexts() {
    return NotificationTexts{"New item received", "All items on sale", "Daily rewards"};
}
