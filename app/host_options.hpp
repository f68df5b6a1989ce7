#pragma once
// The desktop host's options of `atelier`: its settings (defaults, then the
// settings file, then these options) and the notification-posting run.
//
//   --host-settings FILE      the settings file (default: $XDG_CONFIG_HOME/atelier/host.json,
//                             else ~/.config/atelier/host.json; used when it exists)
//   --reward-coins N          coins of the coin-reward video (default 50)
//   --free-coin-units N       units one free-coin offer grants (default 1)
//   --video-seconds S         length of the rewarded-video stand-in (default 5)
//   --reach-timeout S         connect time-out of the internet check (default 3)
//   --pictures-dir DIR        where gallery copies go (default: the XDG pictures folder)
//   --post-notifications      post the due notifications and exit
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/desktop_host_settings.hpp"

namespace atelier {

struct HostOptions {
    eng::DesktopHostSettings settings;
    bool postNotifications = false;
    std::string error;                 // a bad option or settings file: what was wrong
    std::vector<std::string> rest;     // the other arguments, for the game's options
};

// Takes the host's options out of argv (argv[0] stays first in `rest`).
HostOptions parseHostOptions(int argc, char** argv);
std::filesystem::path defaultHostSettingsFile();
// The lines of the usage text for these options.
std::string hostUsageText();

}  // namespace atelier
