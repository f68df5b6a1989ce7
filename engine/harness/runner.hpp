#pragma once
// Runs a parsed script against a world, frame by frame at a fixed frame time
// (1/60 s until a `dt` line changes it).
//
// Exit codes: 0 every line ran and held; 1 an `expect` or `wait` failed (the
// line, the expectation and the value seen go to the error stream, and the
// script stops there); 2 a script error (the line and why); 3 the game threw
// an exception out of a frame (the line and the exception; the dump is still
// written), so a crash never passes for an expected failure.
//
// Objects named by tap/press/release/wait match as obj("NAME") does in a
// path: the name, or a path ending in "/NAME". When several match, the ones
// active in the hierarchy count; more than one of those is a script error.
//
// `wait` runs frames until the object is (not) active in the hierarchy; an
// object that existed and was destroyed counts as inactive. A wait that ends
// with no object of the run ever having had the name is a script error, not
// a failure: it names nothing that could change, `inactive` included.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/harness/name_history.hpp"
#include "engine/harness/script.hpp"

namespace eng {

class World;
class GameObject;

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitScriptError = 2, kExitCrashed = 3 };

struct RunnerSettings {
    std::string scriptName = "script";   // the file name in messages
    std::filesystem::path dumpFile;      // --dump: written when run() ends, whatever the outcome
    // Runs one frame; world.step(dt) when empty (the GL loop adds presenting).
    std::function<void(float dt)> step;
    // Writes the current frame as a PNG; empty: screenshots are not available.
    std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
    // Why screenshots are not available (for the error of a `screenshot` line).
    std::string screenshotUnavailable = "screenshot needs --render gl";
    std::ostream* errors = nullptr;      // std::cerr when null
};

class ScriptRunner {
public:
    ScriptRunner(World& world, RunnerSettings settings);

    // Runs every command; returns the exit code. Writes the --dump file at the end.
    int run(const ParsedScript& script);
    // Parses and runs.
    int runText(std::string_view text);
    // No script: N frames, then the --dump file.
    int runFrames(long frames);

    float frameTime() const { return dt_; }
    // The last failure or error message ("" after a clean run).
    const std::string& message() const { return message_; }

private:
    void execute(const Command& cmd);
    void frame();
    void frames(long n);
    long framesFor(double seconds, const char* command = "seconds") const;
    void pointerAt(const Command& cmd, bool press, bool release);
    void drag(const Command& cmd);
    void touch(const Command& cmd);
    void keyboard(const Command& cmd);
    void screenshot(const Command& cmd);
    Vec2 pointOf(const Command& cmd, std::string_view verb);
    void waitFor(const Command& cmd);
    void expect(const Command& cmd);
    void writeDumpFile(const std::filesystem::path& file, const Command* cmd);
    int finish(int code);

    World& world_;
    RunnerSettings settings_;
    float dt_ = 1.0f / 60.0f;
    std::string message_;
    NameHistory waitedOn_;   // the names of the script's waits, and which objects had them
};

// The objects that `name` picks for tap/press/release/wait (see above).
struct ObjectLookup {
    GameObject* object = nullptr;   // the one active match, if any
    int matches = 0;                // objects with that name or path suffix
    int active = 0;                 // of those, active in the hierarchy
};
ObjectLookup lookUpObject(World& world, std::string_view name);

}  // namespace eng
