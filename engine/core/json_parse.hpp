#pragma once
// JSON text from outside (data files, scripts) parsed with a bound on its
// nesting: deeper text is refused while it is read, before a deep tree is
// built, so no reader that walks the result recursively can overflow the
// stack.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.hpp"

namespace eng {

// Deep enough for every data file (a scene object nests two levels per
// generation of children), far short of what overflows a stack.
constexpr int kMaxJsonDepth = 600;

// The value of `text`; none, with `why`, when it is not JSON or nests
// deeper than `maxDepth`.
std::optional<Json> parseJson(std::string_view text, std::string& why, int maxDepth = kMaxJsonDepth);

}  // namespace eng
