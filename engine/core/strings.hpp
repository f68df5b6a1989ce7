#pragma once
// Small string helpers.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Pieces between separators, empty pieces kept.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string_view trim(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
std::string toLower(std::string_view text);
// Percent-encodes everything but unreserved characters (RFC 3986).
std::string percentEncode(std::string_view text);

}  // namespace eng
