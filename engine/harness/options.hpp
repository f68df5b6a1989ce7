#pragma once
// The command line of `atelier` (window or --headless). Every option of the
// runner's documented table, plus `--scene` (the content scene to open).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct HarnessOptions {
    bool headless = false;
    std::string render;                 // "null" or "gl"; empty: the mode's default
    std::string contentDir;             // empty: the built content folder
    std::string saveDir;                // empty: the per-user data folder
    std::string scriptFile;
    std::optional<long> frames;
    std::optional<std::string> now;     // "YYYY-MM-DDTHH:MM:SS" as given (checked)
    int screenWidth = 1280, screenHeight = 720;
    std::optional<int> memoryMb;
    std::optional<int> cameras;
    std::optional<bool> online;
    std::string dumpFile;
    uint32_t seed = 1;
    bool seedGiven = false;             // --seed was on the command line
    std::string scene;                  // content-relative scene file; empty: the game's

    // "null" headless, "gl" windowed, unless --render said otherwise.
    std::string renderMode() const;
};

struct OptionsResult {
    HarnessOptions options;
    std::string error;                  // non-empty: a bad option (exit 2)
    bool help = false;                  // --help was asked
    bool ok() const { return error.empty(); }
};

// Parses argv[1..]. Accepts "--opt value" and "--opt=value".
OptionsResult parseOptions(const std::vector<std::string>& args);
OptionsResult parseOptions(int argc, char** argv);

// The usage text printed for --help and after a bad option.
std::string usageText();

}  // namespace eng
