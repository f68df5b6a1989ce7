#pragma once
// `atelier --post-notifications`: posts the stored notifications that are
// due (in the save folder) as desktop notifications and exits; meant for a
// user's timer while the game is closed. Returns the exit code: 0 also when
// nothing was due or the desktop cannot show notifications (they stay stored).
#include <optional>
#include <string>

namespace atelier {

int postNotificationsNow(const std::string& saveDir, const std::optional<std::string>& now);

}  // namespace atelier
