/*
 * Reads and writes quoted strings and finds characters outside them. The scanner skips escapes
 * just as the reader does, so both agree on where a string ends.
 */
#include "engine/harness/quoted.hpp"

namespace eng {

// On failure `pos` stays where it was, but `out` may hold the part read so far.
bool readQuoted(std::string_view text, size_t& pos, std::string& out, std::string& error) {
    if (pos >= text.size() || text[pos] != '"') {
        error = "expected a quoted string";
        return false;
    }
    out.clear();
    for (size_t i = pos + 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported as a string not
        // closed.
        if (++i >= text.size()) break;
        switch (text[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            default:
                error = std::string("unknown escape \\") + text[i] + " in a string";
                return false;
        }
    }
    error = "a string is not closed";
    return false;
}

// An unclosed string runs to the end of the text, so nothing after its quote is found.
size_t findOutsideQuotes(std::string_view text, size_t from, bool (*stop)(char)) {
    bool inString = false;
    for (size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;   // an escaped character never ends the string
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (stop(c)) {
            return i;
        }
    }
    return text.size();
}

std::string_view stripComment(std::string_view line) {
    return line.substr(0, findOutsideQuotes(line, 0, [](char c) { return c == '#'; }));
}

// A newline becomes \n to keep messages on one line; a tab stays raw, which readQuoted accepts.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') { out += "\\n"; continue; }
        out += c;
    }
    return out + '"';
}

}  // namespace eng
