#pragma once
// Quoted strings of the script language and of dump paths: double quotes,
// with \" and \\ (and \n, \t) as escapes.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Reads a quoted string starting at text[pos] (which must be '"'). On success
// `pos` is just past the closing quote; on failure `error` says why.
bool readQuoted(std::string_view text, size_t& pos, std::string& out, std::string& error);

// The first position from `from` whose character `stop` accepts, outside
// quoted strings; text.size() when there is none.
size_t findOutsideQuotes(std::string_view text, size_t from, bool (*stop)(char));

// `line` without its comment: a '#' outside quotes and everything after it.
std::string_view stripComment(std::string_view line);

// Quotes `text` so readQuoted gives it back (for messages).
std::string quote(std::string_view text);

}  // namespace eng
