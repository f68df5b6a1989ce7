/*
 * Turns the command line into HarnessOptions, or into an error text at the first bad argument.
 * Options with a value go through a table from name to setter, and the setter both checks the text
 * and stores it. The two flags without a value are handled before the table is asked. Later code
 * relies on these checks, for instance on the time text being valid.
 */
#include "engine/harness/options.hpp"

#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "engine/core/clock.hpp"

namespace eng {
namespace {

// Succeeds only when the whole text is one number in the range of T: "12x", "", " 12", "+12" and
// an overflow all fail. `out` may have been written even so ("12x" leaves 12), so use it only on
// success.
template <class T>
bool parseWhole(const std::string& text, T& out) {
    auto* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720. "1280x720x2" fails, as "720x2" is not a
// whole number.
bool parseScreen(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseWhole(text.substr(0, x), w) && parseWhole(text.substr(x + 1), h) && w > 0 && h > 0;
}

using Setter = std::function<std::string(HarnessOptions&, const std::string&)>;

// A path option: an empty path is an error, since it would quietly mean the
// default (for --save-dir, the player's real save folder).
template <class Field>
Setter pathOption(const char* name, Field HarnessOptions::*field) {
    // Keeps the bare `name` pointer, so it must be a string literal or live as long as the table.
    return [name, field](HarnessOptions& o, const std::string& v) -> std::string {
        if (v.empty()) return std::string(name) + " takes a path, not an empty text";
        o.*field = v;
        return {};
    };
}

// Each setter returns an error text, empty when the value is good.
const std::map<std::string, Setter>& valueOptions() {
    // Built at the first call and shared after that. A new option with a value needs an entry here
    // and a line in usageText.
    static const std::map<std::string, Setter> table = {
        {"--render", [](HarnessOptions& o, const std::string& v) -> std::string {
             if (v != "null" && v != "gl") return "--render takes null or gl, not \"" + v + "\"";
             o.render = v;
             return {};
         }},
        {"--content", pathOption("--content", &HarnessOptions::contentDir)},
        {"--save-dir", pathOption("--save-dir", &HarnessOptions::saveDir)},
        {"--script", pathOption("--script", &HarnessOptions::scriptFile)},
        {"--dump", pathOption("--dump", &HarnessOptions::dumpFile)},
        {"--scene", pathOption("--scene", &HarnessOptions::scene)},
        {"--frames", [](HarnessOptions& o, const std::string& v) -> std::string {
             long n = 0;
             if (!parseWhole(v, n) || n < 0) return "--frames takes a whole number >= 0, not \"" + v + "\"";
             o.frames = n;
             return {};
         }},
        {"--now", [](HarnessOptions& o, const std::string& v) -> std::string {
             // Only checked here and kept as text; makeClock parses it again and counts on
             // success.
             if (!parseDateTime(v)) return "--now takes YYYY-MM-DDTHH:MM:SS, not \"" + v + "\"";
             o.now = v;
             return {};
         }},
        {"--screen", [](HarnessOptions& o, const std::string& v) -> std::string {
             if (!parseScreen(v, o.screenWidth, o.screenHeight)) return "--screen takes WxH, not \"" + v + "\"";
             return {};
         }},
        {"--memory-mb", [](HarnessOptions& o, const std::string& v) -> std::string {
             int n = 0;
             if (!parseWhole(v, n) || n <= 0) return "--memory-mb takes a whole number > 0, not \"" + v + "\"";
             o.memoryMb = n;
             return {};
         }},
        {"--cameras", [](HarnessOptions& o, const std::string& v) -> std::string {
             int n = 0;
             if (!parseWhole(v, n) || n < 0) return "--cameras takes a whole number >= 0, not \"" + v + "\"";
             o.cameras = n;
             return {};
         }},
        {"--online", [](HarnessOptions& o, const std::string& v) -> std::string {
             if (v != "yes" && v != "no") return "--online takes yes or no, not \"" + v + "\"";
             o.online = (v == "yes");
             return {};
         }},
        {"--seed", [](HarnessOptions& o, const std::string& v) -> std::string {
             // The seed is unsigned, so "-1" is refused by the parse itself, as is 4294967296, one
             // past the largest 32-bit value.
             if (!parseWhole(v, o.seed)) return "--seed takes a whole number >= 0, not \"" + v + "\"";
             o.seedGiven = true;
             return {};
         }},
    };
    return table;
}

}  // namespace

std::string HarnessOptions::renderMode() const {
    if (!render.empty()) return render;
    return headless ? "null" : "gl";
}

// Stops at the first error and leaves `options` partly filled, so check ok() before using them.
OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Cuts at the first '=' only, so a value may hold more of them: "--dump=a=b" writes to
        // "a=b".
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        // Compares the name without its value, so "--seed=1 --seed 2" is caught too.
        if (name.rfind("--", 0) == 0 && !seen.insert(name).second) {
            r.error = name + " is given twice";
            return r;
        }
        // "--headless=yes" does not match here, is not in the table either, and so ends as an
        // unknown option.
        if (name == "--headless" && !inlineValue) { r.options.headless = true; continue; }
        if ((name == "--help" || name == "-h") && !inlineValue) { r.help = true; continue; }
        auto it = valueOptions().find(name);
        if (it == valueOptions().end()) {
            r.error = "unknown option \"" + args[i] + "\"";
            return r;
        }
        // Asks the flag and not whether `value` is empty, since "--scene=" does carry a value, an
        // empty one, which its setter then refuses.
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return r;
            }
            // The next argument is taken as it is, even when it starts with "--": "--script
            // --dump" sets the script to "--dump".
            value = args[++i];
        }
        if (auto err = it->second(r.options, value); !err.empty()) {
            r.error = err;
            return r;
        }
    }
    return r;
}

// Starts at 1 to leave out the program's name.
OptionsResult parseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parseOptions(args);
}

// The defaults named here repeat those of HarnessOptions and renderMode; change them together.
std::string usageText() {
    return "usage: atelier [--headless] [options]\n"
           "  --headless            no window; fixed frame time; null renderer unless --render gl\n"
           "  --render null|gl      renderer (default: null headless, gl windowed)\n"
           "  --content DIR         read-only data folder (default: the built content folder)\n"
           "  --save-dir DIR        writable data folder (default: the per-user data folder)\n"
           "  --scene FILE          scene file inside the content folder (default: the game's)\n"
           "  --script FILE         run the script, then exit\n"
           "  --frames N            with no script: run N frames, then exit\n"
           "  --now TIME            wall clock at frame 0, local, YYYY-MM-DDTHH:MM:SS\n"
           "  --screen WxH          screen size in pixels (default 1280x720)\n"
           "  --memory-mb N         system memory the game is told the device has\n"
           "  --cameras N           N synthetic camera devices instead of the real ones\n"
           "  --online yes|no       answer of the web reachability check\n"
           "  --dump FILE           write the state dump at exit\n"
           "  --seed N              seed of anything random (default 1)\n";
}

}  // namespace eng
