#pragma once
// The script language of the headless runner: one command a line, `#`
// comments, strings in double quotes with \" and \\ escapes. The whole
// script is parsed before anything runs, so a bad line stops it at once.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/harness/dump_path.hpp"
#include "engine/harness/expect.hpp"

namespace eng {

enum class CommandKind {
    Frames,        // numbers[0]: N
    Seconds,       // numbers[0]: S
    Dt,            // numbers[0]: S
    Tap,           // strings[0]: object, or numbers: X Y
    Press,         // strings[0], or numbers: X Y
    Release,       // strings[0], or numbers: X Y
    Move,          // numbers: X Y
    Drag,          // numbers: X1 Y1 X2 Y2 N
    Touch,         // numbers: ID X Y; strings[0]: phase
    KeyDown,       // numbers[0]: code
    KeyUp,         // numbers[0]: code
    Wheel,         // numbers[0]: notches (positive: turned away from the player)
    Text,          // strings[0]
    KeyboardDone,
    Orientation,   // strings[0]: landscape-left | landscape-right | portrait
    Message,       // strings: object, method, arg
    Pause,
    Resume,
    ClockAdvance,  // numbers[0]: seconds
    ClockSet,      // strings[0]: YYYY-MM-DDTHH:MM:SS
    Wait,          // strings[0]: object, strings[1]: active | inactive; numbers[0]: timeout
    Expect,        // path, op, value
    Dump,          // strings[0]: file
    Screenshot,    // strings[0]: file
};

struct Command {
    CommandKind kind = CommandKind::Frames;
    int line = 0;                  // 1-based
    std::string source;            // the line as written, without its comment
    std::vector<std::string> strings;
    std::vector<double> numbers;
    // Expect only.
    DumpPath path;
    CompareOp op = CompareOp::Equal;
    Json value;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Command> commands;
    std::optional<ScriptError> error;   // the first bad line
};

ParsedScript parseScript(std::string_view text);

// One line (no newline in it); none for a blank or comment-only line.
// Throws nothing: errors come back in `error`.
std::optional<Command> parseScriptLine(std::string_view line, int lineNumber, std::string& error);

}  // namespace eng
