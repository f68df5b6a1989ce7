#pragma once
// Numbers read the same on every device, whatever its language.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Decimal integer: optional sign, white space around allowed. None when the
// text is not exactly that or does not fit in 32 bits.
std::optional<int> parseInt(std::string_view text);
// Invariant float: "." is the decimal point, an exponent is allowed, "," in the
// integer part is a thousands separator and skipped; white space around allowed.
std::optional<float> parseFloat(std::string_view text);
// "True"/"False" in any letter case, white space around allowed.
std::optional<bool> parseBool(std::string_view text);
// Shortest text that reads back as the same float ("0.5", "1", "1e-07").
std::string formatFloat(float value);

}  // namespace eng
