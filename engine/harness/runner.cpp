/*
 * Carries out a parsed script against a world, one command after the other, and turns the outcome
 * into an exit code. Commands change the input or the services, step the world by whole frames, or
 * check its state. One that cannot go on throws Stop, which the run loop catches to add the
 * script's name and line. Both ways of running end in finish, which prints the message and writes
 * the dump. Every frame goes through frame(), so that the names waited on are looked for after
 * each one.
 */
#include "engine/harness/runner.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>

#include "engine/core/clock.hpp"
#include "engine/harness/dump_path.hpp"
#include "engine/harness/expect_dump.hpp"
#include "engine/harness/quoted.hpp"
#include "engine/harness/screen_point.hpp"
#include "engine/harness/state_dump.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/world/world.hpp"

namespace eng {
namespace {

// Thrown by a command to stop the script with an exit code and a message.
struct Stop {
    // kExitFailed when a wait or an expect did not hold, kExitScriptError when the command itself
    // could not be carried out.
    int code;
    std::string message;
};

[[noreturn]] void scriptError(std::string message) { throw Stop{kExitScriptError, std::move(message)}; }
[[noreturn]] void failed(std::string message) { throw Stop{kExitFailed, std::move(message)}; }

// Names other than the two tested give LandscapeLeft, so a misspelt one must be refused before
// this.
Orientation orientationOf(const std::string& name) {
    if (name == "landscape-right") return Orientation::LandscapeRight;
    if (name == "portrait") return Orientation::Portrait;
    return Orientation::LandscapeLeft;
}

TouchPhase phaseOf(const std::string& name) {
    if (name == "moved") return TouchPhase::Moved;
    if (name == "stationary") return TouchPhase::Stationary;
    if (name == "ended") return TouchPhase::Ended;
    return TouchPhase::Began;
}

}  // namespace

// Counts matches among objects not marked destroyed. `object` is the last active match, so it is
// the one meant only when `active` is 1; callers check the count first.
ObjectLookup lookUpObject(World& world, std::string_view name) {
    ObjectLookup r;
    world.scene().forEachObject([&](GameObject& o) {
        if (o.destroyed() || !objectHasName(o, name)) return;
        ++r.matches;
        if (!o.activeInHierarchy()) return;
        ++r.active;
        r.object = &o;
    });
    return r;
}

ScriptRunner::ScriptRunner(World& world, RunnerSettings settings)
    : world_(world), settings_(std::move(settings)) {
    // Makes `errors` non-null for good, as finish writes to it without a check.
    if (!settings_.errors) settings_.errors = &std::cerr;
}

int ScriptRunner::runText(std::string_view text) { return run(parseScript(text)); }

int ScriptRunner::run(const ParsedScript& script) {
    message_.clear();
    std::vector<std::string> waited;
    for (const auto& cmd : script.commands)
        if (cmd.kind == CommandKind::Wait) waited.push_back(cmd.strings[0]);
    // Set up before the first command, so that an object destroyed early in the run still counts
    // as known when a later wait names it.
    waitedOn_ = NameHistory(std::move(waited));
    waitedOn_.look(world_.scene());
    // A script with a parse error runs none of its commands, not even those before the bad line.
    if (script.error) {
        message_ = settings_.scriptName + ":" + std::to_string(script.error->line) + ": " + script.error->message;
        return finish(kExitScriptError);
    }
    for (const auto& cmd : script.commands) {
        try {
            execute(cmd);
        } catch (const Stop& stop) {
            message_ = settings_.scriptName + ":" + std::to_string(cmd.line) + ": " + stop.message;
            return finish(stop.code);
        } catch (const std::exception& e) {
            // Exceptions other than Stop come from the game or engine code that the command ran,
            // and get their own exit code.
            message_ = settings_.scriptName + ":" + std::to_string(cmd.line) + ": the game stopped with an exception: " +
                       e.what();
            return finish(kExitCrashed);
        }
    }
    return finish(kExitOk);
}

int ScriptRunner::runFrames(long n) {
    message_.clear();
    try {
        frames(n);
    } catch (const std::exception& e) {
        message_ = std::string("the game stopped with an exception: ") + e.what();
        return finish(kExitCrashed);
    }
    return finish(kExitOk);
}

// A dump that cannot be written turns success into an error, but never hides an earlier failure:
// that code is kept.
int ScriptRunner::finish(int code) {
    if (!message_.empty()) *settings_.errors << message_ << "\n";
    if (!settings_.dumpFile.empty()) {
        std::string error;
        if (!writeDump(stateDump(world_), settings_.dumpFile, error)) {
            *settings_.errors << "the dump " << settings_.dumpFile.string() << " was not written: " << error << "\n";
            if (code == kExitOk) code = kExitScriptError;
        }
    }
    return code;
}

void ScriptRunner::frame() {
    if (settings_.step) settings_.step(dt_);
    else world_.step(dt_);
    waitedOn_.look(world_.scene());
}

// Enough frames to cover `seconds` (a tiny slack keeps 1/60 × 60 at 60).
long ScriptRunner::framesFor(double seconds, const char* command) const {
    // Rounds up: 0.5 s at a frame time of 0.2 is 2.5, so 3 frames. The slack stops a quotient like
    // 60.0000001 from costing a 61st frame.
    const double n = std::ceil(seconds / dt_ - 1e-6);
    if (n > std::numeric_limits<int32_t>::max())
        scriptError(std::string(command) + ": more than 2147483647 frames at this frame time");
    return n < 0 ? 0 : static_cast<long>(n);
}

void ScriptRunner::frames(long n) {
    for (long i = 0; i < n; ++i) frame();
}

// Frames, seconds, the pointer commands, drag and wait step the world themselves. The rest only
// set something, which the game meets in the next frame. The strings and numbers are read by
// position without checks, so each command must arrive with all its arguments.
void ScriptRunner::execute(const Command& cmd) {
    auto& input = world_.input();
    const auto& s = cmd.strings;
    const auto& n = cmd.numbers;
    switch (cmd.kind) {
        case CommandKind::Frames: frames(static_cast<long>(n[0])); break;
        case CommandKind::Seconds: frames(framesFor(n[0])); break;
        case CommandKind::Dt: dt_ = static_cast<float>(n[0]); break;
        case CommandKind::Tap: pointerAt(cmd, true, true); break;
        case CommandKind::Press: pointerAt(cmd, true, false); break;
        case CommandKind::Release: pointerAt(cmd, false, true); break;
        case CommandKind::Move: pointerAt(cmd, false, false); break;
        case CommandKind::Drag: drag(cmd); break;
        case CommandKind::Touch: touch(cmd); break;
        case CommandKind::KeyDown: input.keyDown(static_cast<int>(n[0])); break;
        case CommandKind::KeyUp: input.keyUp(static_cast<int>(n[0])); break;
        case CommandKind::Wheel: input.scroll(static_cast<float>(n[0])); break;
        case CommandKind::Text:
        case CommandKind::KeyboardDone: keyboard(cmd); break;
        case CommandKind::Orientation: input.setOrientation(orientationOf(s[0])); break;
        case CommandKind::Message: world_.host().post({s[0], s[1], s[2]}); break;
        case CommandKind::Pause: world_.pause(); break;
        case CommandKind::Resume: world_.resume(); break;
        case CommandKind::ClockAdvance: world_.clock().advance(n[0]); break;
        case CommandKind::ClockSet: world_.clock().set(*parseDateTime(s[0])); break;
        case CommandKind::Wait: waitFor(cmd); break;
        case CommandKind::Expect: expect(cmd); break;
        case CommandKind::Dump: writeDumpFile(s[0], &cmd); break;
        case CommandKind::Screenshot: screenshot(cmd); break;
    }
}

// Presses at the start, moves in equal steps and releases at the end, one frame each. From (0,0)
// to (100,0) in 4 steps the pointer passes 25, 50, 75 and 100, and the drag takes 6 frames. With 0
// steps the loop, and so the division, is skipped.
void ScriptRunner::drag(const Command& cmd) {
    const auto& n = cmd.numbers;
    Vec2 from(n[0], n[1]), to(n[2], n[3]);
    int steps = static_cast<int>(n[4]);
    auto& input = world_.input();
    input.setPointer(from);
    input.pressButton(0);
    frame();
    for (int i = 1; i <= steps; ++i) {
        input.setPointer(from + (to - from) * (static_cast<float>(i) / steps));
        frame();
    }
    // Sets the exact end point, which the sum in the loop may miss by a rounding error.
    input.setPointer(to);
    input.releaseButton(0);
    frame();
}

// Runs no frame, so several touches can be set for the same one.
void ScriptRunner::touch(const Command& cmd) {
    Touch t;
    t.fingerId = static_cast<int>(cmd.numbers[0]);
    t.phase = phaseOf(cmd.strings[0]);
    t.position = Vec2(cmd.numbers[1], cmd.numbers[2]);
    world_.input().setTouch(t);
}

void ScriptRunner::keyboard(const Command& cmd) {
    bool done = cmd.kind == CommandKind::KeyboardDone;
    // Checked first so that text with no keyboard open stops the script and is not lost quietly.
    if (!world_.keyboard().current())
        scriptError(std::string(done ? "keyboard done" : "text") + ": no on-screen keyboard is open");
    if (done) world_.keyboard().finish();
    else world_.keyboard().type(cmd.strings[0]);
}

void ScriptRunner::screenshot(const Command& cmd) {
    if (!settings_.screenshot) scriptError(settings_.screenshotUnavailable);
    std::string error;
    if (!settings_.screenshot(cmd.strings[0], error))
        scriptError("screenshot " + quote(cmd.strings[0]) + " failed: " + error);
}

// Without a name the two numbers are the pixel itself and nothing is checked. With one, exactly
// one active object must match and have a point that can be reached; each way to miss that has its
// own message.
Vec2 ScriptRunner::pointOf(const Command& cmd, std::string_view verb) {
    if (cmd.strings.empty()) return Vec2(cmd.numbers[0], cmd.numbers[1]);
    const std::string& name = cmd.strings[0];
    auto found = lookUpObject(world_, name);
    std::string what = std::string(verb) + " " + quote(name) + ": ";
    if (found.matches == 0) scriptError(what + "the object does not exist");
    if (found.active == 0) scriptError(what + "the object is not active in the hierarchy");
    if (found.active > 1)
        scriptError(what + std::to_string(found.active) + " active objects match; name it by its path");
    if (!hasCollider(*found.object)) scriptError(what + "the object has no collider");
    const ScreenPointResult p = findScreenPoint(*found.object);
    switch (p.issue) {
    case ScreenPointIssue::None: return p.point;
    case ScreenPointIssue::NoCollider: scriptError(what + "the object has no collider");
    case ScreenPointIssue::NoCamera: scriptError(what + "no active camera draws the object's layer");
    case ScreenPointIssue::BehindCamera: scriptError(what + "the object is behind the camera that draws its layer");
    // Leaves the switch for the error below it; the other issues throw at their case.
    case ScreenPointIssue::Covered: break;
    }
    scriptError(what + "no point of the object's collider is on screen and clear of other colliders");
}

// press / release / tap / move, at an object or a pixel.
void ScriptRunner::pointerAt(const Command& cmd, bool press, bool release) {
    const char* verb = press && release ? "tap" : press ? "press" : release ? "release" : "move";
    // Found before any input changes, so a bad target throws without leaving a button down.
    Vec2 p = pointOf(cmd, verb);
    auto& input = world_.input();
    input.setPointer(p);
    if (press) {
        input.pressButton(0);
        frame();
    }
    if (release) {
        // Releases at the point of the press, even if the object moved during the frame between. A
        // tap thus takes two frames, so the game sees press and release apart.
        input.setPointer(p);
        input.releaseButton(0);
        frame();
    }
    if (!press && !release) frame();
}

// Tests before it steps, so a condition that already holds costs no frame and a timeout of 0 tests
// once. With a timeout of 0.5 and a frame time of 0.2 it gives up after 3 frames, at 0.6.
void ScriptRunner::waitFor(const Command& cmd) {
    const std::string& name = cmd.strings[0];
    const bool wantActive = cmd.strings[1] == "active";
    const double timeout = cmd.numbers[0];
    double waited = 0;
    (void)framesFor(timeout, "wait");   // the same bound as seconds
    for (;;) {
        auto found = lookUpObject(world_, name);
        if (found.active > 1)
            scriptError("wait " + quote(name) + ": " + std::to_string(found.active) +
                        " active objects match; name it by its path");
        const bool active = found.active == 1;
        // A name never seen does not count as inactive, or a misspelt name would satisfy a wait
        // for inactive at once.
        const bool known = found.matches > 0 || waitedOn_.seen(name);
        if (known && active == wantActive) return;
        // The small slack keeps the rounding of the summed frame times from adding a frame.
        if (waited >= timeout - 1e-9) {
            char after[32];
            std::snprintf(after, sizeof after, "%g", waited);
            if (!known)
                scriptError("wait " + quote(name) + ": the object does not exist; no object of the run had that name (" +
                            after + " s waited)");
            failed("wait failed: " + cmd.source + "\n  after " + after + " s the object " +
                   (found.matches == 0 ? "no longer exists" : active ? "is active" : "is not active"));
        }
        frame();
        waited += dt_;
    }
}

void ScriptRunner::expect(const Command& cmd) {
    // Made anew for each expect, so it shows the world as the commands before left it.
    Json dump = stateDump(world_, DumpOptions{false, dumpKeyReadBy(cmd.path)});
    // Needs the finished dump, as the picks are indices into its object list.
    addScreenPoints(world_.scene(), screenPointsReadBy(cmd.path, dump), dump);
    PathValue seen;
    try {
        seen = evaluatePath(cmd.path, dump);
    } catch (const PathError& e) {
        // A path that cannot be evaluated is an error of the script; a value that differs is a
        // failed check, with another exit code.
        scriptError(std::string("expect: ") + e.what());
    }
    if (!compareValues(seen, cmd.op, cmd.value))
        failed("expect failed: " + cmd.source + "\n  value seen: " + describeSeen(seen));
}

// With a null `cmd` a failed write is passed over; with a command it stops the script.
void ScriptRunner::writeDumpFile(const std::filesystem::path& file, const Command* cmd) {
    std::string error;
    if (!writeDump(stateDump(world_), file, error) && cmd)
        scriptError("dump " + quote(file.string()) + " was not written: " + error);
}

}  // namespace eng
