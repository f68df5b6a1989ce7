#pragma once
// Amounts that the native plug-in sends as text (coins, free-coin units).
// They come from outside the game, so only a plain decimal integer that fits
// in 32 bits is taken; anything else (empty, words, "12abc", a number beyond
// 32 bits) is no amount at all, and the caller books nothing.
#include <optional>
#include <string_view>

#include "engine/core/numbers.hpp"

inline std::optional<int> readHostAmount(std::string_view text) { return eng::parseInt(text); }
