/*
 * Splits the command line in one pass, taking out the host's options and leaving the other
 * arguments in their order. Option values are only collected during the pass and applied after the
 * settings file, so they override the file wherever --host-settings stands. Errors travel as text,
 * with an empty string for success, and the first one stops further settings from being applied.
 */
#include "app/host_options.hpp"

#include <cstdlib>
#include <map>

#include "engine/core/files.hpp"

namespace atelier {
namespace {

// Maps each option that takes a value to its settings key; the parser accepts an option as soon as
// it has an entry here.
const std::map<std::string, std::string, std::less<>>& valueOptions() {
    static const std::map<std::string, std::string, std::less<>> options = {
        {"--reward-coins", "rewardCoins"},   {"--free-coin-units", "freeCoinUnits"},
        {"--video-seconds", "videoSeconds"}, {"--reach-timeout", "reachabilityTimeoutSeconds"},
        {"--pictures-dir", "picturesDir"}};
    return options;
}

// Reads the settings file into `out`; a missing default file is no fault.
std::string readSettingsFile(const std::filesystem::path& file, bool named, eng::DesktopHostSettings& out) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::exists(file, ec)) return named ? "the host settings file " + file.string() + " does not exist" : "";
    const auto text = eng::readFile(file);
    if (!text) return "cannot read the host settings file " + file.string();
    const std::string why = eng::applySettingsJson(*text, out);
    return why.empty() ? why : file.string() + ": " + why;
}

}  // namespace

std::filesystem::path defaultHostSettingsFile() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "atelier" / "host.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "atelier" / "host.json";
    // An empty path tells parseHostOptions that there is no default file to read.
    return {};
}

// For example, "atelier --video-seconds 2 --headless" leaves "atelier" and "--headless" in `rest`
// and applies "2" to videoSeconds.
HostOptions parseHostOptions(int argc, char** argv) {
    HostOptions out;
    std::vector<std::pair<std::string, std::string>> values;
    std::filesystem::path file = defaultHostSettingsFile();
    bool named = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = valueOptions().find(arg);
        // The test on i keeps argv[0] in `rest` whatever the program is called.
        if (i > 0 && arg == "--post-notifications") {
            out.postNotifications = true;
        } else if (i > 0 && (arg == "--host-settings" || value != valueOptions().end())) {
            if (i + 1 >= argc) {
                out.error = arg + " needs a value";
                return out;
            }
            if (arg == "--host-settings") {
                // The increment steps over the value so that it is not read as an argument itself;
                // if the option is repeated, the last file counts.
                file = argv[++i];
                named = true;
            } else {
                values.emplace_back(value->second, argv[++i]);
            }
        } else {
            out.rest.push_back(arg);
        }
    }
    if (!file.empty()) out.error = readSettingsFile(file, named, out.settings);
    // Values are applied in command-line order, so a repeated option ends with its last value.
    for (const auto& [key, v] : values) {
        if (!out.error.empty()) break;
        out.error = eng::applySetting(key, v, out.settings);
    }
    return out;
}

std::string hostUsageText() {
    return "desktop services:\n"
           "  --host-settings FILE   settings file (default ~/.config/atelier/host.json when it exists)\n"
           "  --reward-coins N       coins of the coin-reward video (50)\n"
           "  --free-coin-units N    units one free-coin offer grants (1)\n"
           "  --video-seconds S      length of the rewarded-video stand-in (5)\n"
           "  --reach-timeout S      connect time-out of the internet check in seconds (3)\n"
           "  --pictures-dir DIR     where gallery copies go (the XDG pictures folder)\n"
           "  --post-notifications   post the notifications that are due, then exit\n";
}

}  // namespace atelier
