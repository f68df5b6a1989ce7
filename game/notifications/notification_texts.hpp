#pragma once
// The localised texts the notifications are posted with, in the current
// language.
#include <string>

struct NotificationTexts {
    std::string newItemRecived;
    std::string allItemsSake;
    std::string dailyRewards;
};

NotificationTexts currentNotificationTexts();
