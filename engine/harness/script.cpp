/*
 * Turns script text into a list of typed commands, one per line, and checks argument counts, types
 * and ranges up front so that a bad line is reported before a command is carried out. Text is cut
 * into lines, each line loses its comment and outer blanks, and its first word picks a handler
 * from a table. The handler matches the remaining tokens against a small pattern and fills the
 * command's strings and numbers in argument order. `expect` bypasses the tokens, because its path
 * and value have their own grammar. Parsing ends at the first bad line.
 */
#include "engine/harness/script.hpp"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>

#include "engine/core/clock.hpp"
#include "engine/core/json_parse.hpp"
#include "engine/harness/quoted.hpp"

namespace eng {
namespace {

// The range test makes a later conversion to a 32-bit integer well defined. The test is on the
// value, not the spelling: 1e3 and 3.0 pass, 2.5 and 2147483648 do not.
bool isInt32(double number) {
    return number == std::floor(number) && number >= std::numeric_limits<int32_t>::min() &&
           number <= std::numeric_limits<int32_t>::max();
}

// The result is a view into the caller's text, so that text must outlive it. A blank line gives an
// empty view.
std::string_view trimmed(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The flag keeps "5" in quotes apart from a bare 5, which the text alone could not do once the
// quotes are gone.
struct Token {
    bool quoted = false;
    std::string text;
};

// Splits at white space. A quote has meaning only at the start of a token: ab"c d" gives the two
// bare tokens ab"c and d".
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for negative values, which a plain char can hold
        // for bytes outside ASCII.
        if (std::isspace(static_cast<unsigned char>(line[i]))) { ++i; continue; }
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            if (!readQuoted(line, i, t.text, error)) return false;
            // Without this check, "a"b would quietly become two arguments.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                error = "a space must follow a closing quote";
                return false;
            }
        } else {
            size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            t.text = std::string(line.substr(start, i - start));
        }
        out.push_back(std::move(t));
    }
    return true;
}

// The whole text must be consumed, so 5x fails. strtod also takes inf and nan, and turns 1e400
// into infinity; the finite test turns all of these down, so range checks further on need not
// think of NaN.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Reads the tokens against a pattern: 'n' a number, 'i' a whole number,
// 's' a quoted string, 'w' a bare word; a trailing '?' makes the rest optional.
bool readArgs(const std::vector<Token>& args, std::string_view pattern, Command& cmd, std::string& error) {
    // The position of '?' equals the number of required arguments, since one letter stands for one
    // argument. For "sw?n" it is 2 and k becomes "swn", so two or three arguments pass.
    size_t required = pattern.find('?');
    std::string k;
    for (char c : pattern)
        if (c != '?') k += c;
    if (required == std::string_view::npos) required = k.size();
    if (args.size() < required || args.size() > k.size()) {
        error = "takes " + (required == k.size() ? std::to_string(k.size())
                                                  : std::to_string(required) + " to " + std::to_string(k.size())) +
                " argument(s), got " + std::to_string(args.size());
        return false;
    }
    // Strings and numbers go to separate lists, so an index counts within its own kind: for "iwnn"
    // the word is strings[0] and the numbers are numbers[0] to numbers[2]. A failure may leave the
    // command half filled; callers drop it then.
    for (size_t i = 0; i < args.size(); ++i) {
        const Token& t = args[i];
        double number = 0;
        switch (k[i]) {
            case 's':
                if (!t.quoted) { error = "argument " + std::to_string(i + 1) + " must be a quoted string"; return false; }
                cmd.strings.push_back(t.text);
                break;
            case 'w':
                if (t.quoted) { error = "argument " + std::to_string(i + 1) + " must not be quoted"; return false; }
                cmd.strings.push_back(t.text);
                break;
            case 'n':
            case 'i':
                if (t.quoted || !toNumber(t.text, number)) {
                    error = "argument " + std::to_string(i + 1) + " must be a number, not " + t.text;
                    return false;
                }
                if (k[i] == 'i' && !isInt32(number)) {
                    error = "argument " + std::to_string(i + 1) + " must be a whole number (32 bits), not " + t.text;
                    return false;
                }
                cmd.numbers.push_back(number);
                break;
        }
    }
    return true;
}

using Handler = std::function<bool(const std::vector<Token>&, Command&, std::string&)>;

// The pattern is held as a std::string and captured by value, because the handler outlives this
// call and readArgs only views the text.
Handler simple(CommandKind kind, std::string pattern) {
    return [kind, pattern](const std::vector<Token>& args, Command& cmd, std::string& error) {
        cmd.kind = kind;
        return readArgs(args, pattern, cmd, error);
    };
}

// Needs numbers[0] to exist, so it may run only after readArgs has succeeded with a number or a
// default has been added.
bool positive(Command& cmd, std::string& error, const char* what) {
    if (cmd.numbers[0] > 0) return true;
    error = std::string(what) + " must be above 0";
    return false;
}

// Commands that take an object name or a pixel X Y.
Handler objectOrPoint(CommandKind kind) {
    // On success either strings holds one name and numbers is empty, or numbers holds X and Y and
    // strings is empty; that is how the two forms can be told apart.
    return [kind](const std::vector<Token>& args, Command& cmd, std::string& error) {
        cmd.kind = kind;
        if (args.size() == 1 && args[0].quoted) return readArgs(args, "s", cmd, error);
        if (!readArgs(args, "nn", cmd, error)) {
            // Replaces the message from readArgs, which would mention only the numeric form.
            error = "takes a quoted object name or X Y";
            return false;
        }
        return true;
    };
}

bool parseTouch(const std::vector<Token>& args, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::Touch;
    if (!readArgs(args, "iwnn", cmd, error)) return false;
    static const char* phases[] = {"began", "moved", "stationary", "ended"};
    // The comma expression sets the message and yields false, so a matching phase with a negative
    // ID fails here and does not reach the message about phases. The table below uses the same
    // idiom.
    for (const char* p : phases)
        if (cmd.strings[0] == p) return cmd.numbers[0] >= 0 || (error = "a touch ID is 0 or more", false);
    error = "PHASE is began, moved, stationary or ended, not " + cmd.strings[0];
    return false;
}

bool parseKey(const std::vector<Token>& args, Command& cmd, std::string& error) {
    if (args.empty() || args[0].quoted || (args[0].text != "down" && args[0].text != "up")) {
        error = "is key down CODE or key up CODE";
        return false;
    }
    cmd.kind = args[0].text == "down" ? CommandKind::KeyDown : CommandKind::KeyUp;
    // The direction is already stored as the kind, so only the tokens after it are matched, and
    // argument numbers in messages count from CODE.
    return readArgs({args.begin() + 1, args.end()}, "i", cmd, error);
}

bool parseKeyboard(const std::vector<Token>& args, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::KeyboardDone;
    if (args.size() == 1 && !args[0].quoted && args[0].text == "done") return true;
    error = "is keyboard done";
    return false;
}

bool parseOrientation(const std::vector<Token>& args, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::Orientation;
    if (!readArgs(args, "w", cmd, error)) return false;
    const auto& o = cmd.strings[0];
    if (o == "landscape-left" || o == "landscape-right" || o == "portrait") return true;
    error = "is landscape-left, landscape-right or portrait, not " + o;
    return false;
}

bool parseClock(const std::vector<Token>& args, Command& cmd, std::string& error) {
    if (args.size() != 1 || args[0].quoted) {
        error = "is clock +SECONDS or clock YYYY-MM-DDTHH:MM:SS";
        return false;
    }
    const std::string& t = args[0].text;
    double seconds = 0;
    // Reading t[0] is fine because a bare token has at least one character. The sign is cut off
    // before the number is read: +90 gives 90, a lone + leaves an empty text and fails, and +-5 is
    // refused as negative.
    if (t[0] == '+') {
        cmd.kind = CommandKind::ClockAdvance;
        if (!toNumber(t.substr(1), seconds) || seconds < 0) {
            error = "clock +SECONDS needs a number of seconds, not " + t;
            return false;
        }
        cmd.numbers.push_back(seconds);
        return true;
    }
    cmd.kind = CommandKind::ClockSet;
    // The parsed value serves only as a check; the command carries the date as text.
    if (!parseDateTime(t)) {
        error = "clock takes +SECONDS or YYYY-MM-DDTHH:MM:SS, not " + t;
        return false;
    }
    cmd.strings.push_back(t);
    return true;
}

bool parseWait(const std::vector<Token>& args, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::Wait;
    if (!readArgs(args, "sw?n", cmd, error)) return false;
    if (cmd.strings[1] != "active" && cmd.strings[1] != "inactive") {
        error = "waits for active or inactive, not " + cmd.strings[1];
        return false;
    }
    // The default goes in before the check, so a successful wait has its time-out in numbers[0],
    // given or not. An explicit 0 is refused.
    if (cmd.numbers.empty()) cmd.numbers.push_back(10);
    return positive(cmd, error, "the time-out");
}

bool parseMessage(const std::vector<Token>& args, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::Message;
    if (!readArgs(args, "ss?s", cmd, error)) return false;
    // Pads the optional argument with an empty string, so strings has three entries in either
    // form.
    if (cmd.strings.size() < 3) cmd.strings.emplace_back();
    return true;
}

// Built once, on the first call. std::less<> lets find() take a string_view without building a
// std::string. Handlers that look at numbers[0] or numbers[4] do so behind &&, after the pattern
// has matched and the entry is known to exist.
const std::map<std::string, Handler, std::less<>>& handlers() {
    static const std::map<std::string, Handler, std::less<>> table = {
        {"frames", [](auto& a, Command& c, std::string& e) {
             return simple(CommandKind::Frames, "i")(a, c, e) && (c.numbers[0] >= 0 || (e = "N must be 0 or more", false));
         }},
        {"seconds", [](auto& a, Command& c, std::string& e) {
             return simple(CommandKind::Seconds, "n")(a, c, e) && (c.numbers[0] >= 0 || (e = "S must be 0 or more", false));
         }},
        {"dt", [](auto& a, Command& c, std::string& e) {
             return simple(CommandKind::Dt, "n")(a, c, e) && positive(c, e, "the frame time");
         }},
        {"tap", objectOrPoint(CommandKind::Tap)},
        {"press", objectOrPoint(CommandKind::Press)},
        {"release", objectOrPoint(CommandKind::Release)},
        {"move", simple(CommandKind::Move, "nn")},
        {"drag", [](auto& a, Command& c, std::string& e) {
             return simple(CommandKind::Drag, "nnnni")(a, c, e) && (c.numbers[4] >= 1 || (e = "N must be 1 or more", false));
         }},
        {"touch", parseTouch},
        {"key", parseKey},
        {"wheel", [](auto& a, Command& c, std::string& e) {
             return simple(CommandKind::Wheel, "n")(a, c, e) &&
                    (std::fabs(c.numbers[0]) <= 1000 || (e = "DY must be between -1000 and 1000", false));
         }},
        {"text", simple(CommandKind::Text, "s")},
        {"keyboard", parseKeyboard},
        {"orientation", parseOrientation},
        {"message", parseMessage},
        {"pause", simple(CommandKind::Pause, "")},
        {"resume", simple(CommandKind::Resume, "")},
        {"clock", parseClock},
        {"wait", parseWait},
        {"dump", simple(CommandKind::Dump, "s")},
        {"screenshot", simple(CommandKind::Screenshot, "s")},
    };
    return table;
}

// expect PATH OP VALUE: the path runs to the first space outside quotes;
// VALUE is the rest of the line, read as JSON.
bool parseExpect(std::string_view rest, Command& cmd, std::string& error) {
    cmd.kind = CommandKind::Expect;
    size_t i = 0;
    while (i < rest.size() && std::isspace(static_cast<unsigned char>(rest[i]))) ++i;
    const size_t start = i;
    // Blanks inside quotes belong to the path, so obj("Play Button") is not cut after Play.
    i = findOutsideQuotes(rest, start, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    auto path = parseDumpPath(rest.substr(start, i - start), error);
    if (!path) return false;
    cmd.path = std::move(*path);
    size_t opStart = rest.find_first_not_of(" \t", i);
    if (opStart == std::string_view::npos) { error = "is expect PATH OP VALUE"; return false; }
    // The operator needs a blank on both sides: in `==1` no blank follows, and the value is
    // reported missing. The line was trimmed at its end, so a blank found here has a value after
    // it.
    size_t opEnd = rest.find_first_of(" \t", opStart);
    if (opEnd == std::string_view::npos) { error = "is expect PATH OP VALUE: the value is missing"; return false; }
    auto op = parseCompareOp(rest.substr(opStart, opEnd - opStart));
    if (!op) {
        error = "unknown comparison " + std::string(rest.substr(opStart, opEnd - opStart)) +
                " (==, !=, <, <=, >, >=, contains)";
        return false;
    }
    cmd.op = *op;
    auto valueText = trimmed(rest.substr(opEnd));
    std::string why;
    // The JSON message goes to its own string because this failure is not final: the number form
    // below may still accept the text. The discarded value marks failure, since null is a legal
    // value to compare with.
    cmd.value = parseJson(valueText, why).value_or(Json(Json::value_t::discarded));
    // A number in any form the other lines take (".5", "+1") is a number here too.
    if (double number = 0; cmd.value.is_discarded() && toNumber(std::string(valueText), number)) cmd.value = number;
    if (cmd.value.is_discarded() || cmd.value.is_object()) {
        error = "the value " + std::string(valueText) + " is not a number, a quoted string, true, false, null or a list";
        return false;
    }
    return true;
}

}  // namespace

// An empty result has two meanings: with error still empty the line was blank or a comment,
// otherwise it was bad. The caller must therefore pass in an empty error, and each failure must
// set a message or the line would be skipped in silence.
std::optional<Command> parseScriptLine(std::string_view line, int lineNumber, std::string& error) {
    auto text = trimmed(stripComment(line));
    if (text.empty()) return std::nullopt;
    Command cmd;
    cmd.line = lineNumber;
    cmd.source = std::string(text);
    size_t wordEnd = text.find_first_of(" \t");
    auto word = text.substr(0, wordEnd);
    auto rest = wordEnd == std::string_view::npos ? std::string_view() : text.substr(wordEnd);
    if (word == "expect") {
        if (!parseExpect(rest, cmd, error)) return std::nullopt;
        return cmd;
    }
    auto it = handlers().find(word);
    if (it == handlers().end()) {
        error = "unknown command " + std::string(word);
        return std::nullopt;
    }
    std::vector<Token> args;
    if (!tokenize(rest, args, error)) return std::nullopt;
    if (!it->second(args, cmd, error)) {
        // Handler messages are written to follow the command word, as in "frames N must be 0 or
        // more". Messages from tokenize and parseExpect go out without this prefix.
        error = std::string(word) + " " + error;
        return std::nullopt;
    }
    return cmd;
}

// On an error the result keeps the commands read before it, so the error has to be checked before
// they are used.
ParsedScript parseScript(std::string_view text) {
    ParsedScript out;
    int lineNumber = 0;
    size_t pos = 0;
    // With <=, text that ends in a newline gives one more, empty line, which adds no command. The
    // loop ends because pos moves past the end after the last line.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        auto line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before parsing, so the first line is 1, and blank and comment lines count too.
        ++lineNumber;
        // A fresh string for each line, as the test for an empty error below depends on it.
        std::string error;
        if (auto cmd = parseScriptLine(line, lineNumber, error)) {
            out.commands.push_back(std::move(*cmd));
        } else if (!error.empty()) {
            out.error = ScriptError{lineNumber, error};
            return out;
        }
        pos = end + 1;
    }
    return out;
}

}  // namespace eng
