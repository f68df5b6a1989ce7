#pragma once
// Settings of the desktop service host: what its stand-ins grant and how long
// they take. Defaults here; a settings file (JSON object with these keys) and
// command-line options override them, in that order.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

struct DesktopHostSettings {
    int rewardCoins = 50;                   // coins of the coin-reward video ("RewardFinished")
    int freeCoinUnits = 1;                  // units one free-coin offer grants ("ReciveKorvalenFreeCoins")
    double videoSeconds = 5;                // length of the rewarded-video stand-in
    int reachabilityTimeoutSeconds = 3;     // connect time-out of the internet check
    std::filesystem::path picturesDir;      // empty: the XDG pictures folder, else ~/Pictures
};

// Applies the keys of a JSON object ("rewardCoins", "freeCoinUnits",
// "videoSeconds", "reachabilityTimeoutSeconds", "picturesDir") to `settings`.
// Empty when all went well; otherwise what was wrong (the values that were
// sound are applied, the others keep their value).
std::string applySettingsJson(std::string_view json, DesktopHostSettings& settings);

// Applies one option value by its key (the JSON key); empty, or what was wrong.
std::string applySetting(std::string_view key, std::string_view value, DesktopHostSettings& settings);

}  // namespace eng
