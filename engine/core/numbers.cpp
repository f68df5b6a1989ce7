/*
 * Turns text into numbers and booleans, and floats into text, without looking at the user's
 * locale. The parsers trim the text and then accept all of it or return none. parseFloat first
 * checks the form and drops commas in cleanFloatText, then has readPlainDouble convert the result;
 * formatFloat uses the same reader to test whether its text gives the float back.
 */
#include "engine/core/numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <version>

#include "engine/core/strings.hpp"

namespace eng {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a plain decimal number ("-12.5e3", nothing else) in the C locale.
std::optional<double> readPlainDouble(const std::string& text) {
    double value = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const char* begin = text.data();
    if (*begin == '+') ++begin;   // from_chars takes no plus sign
    const auto r = std::from_chars(begin, text.data() + text.size(), value);
    // The end pointer must be reached, or "12abc" would read as 12; a value outside double's
    // range, such as "1e999", is none too.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
#else
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
#endif
    return value;
}

// Copies [sign] digits-and-commas [. digits] [e [sign] digits] from `t` into
// `out` without the commas; false when `t` has anything else.
bool cleanFloatText(std::string_view t, std::string& out) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
    int digits = 0;
    for (; i < t.size() && (isDigit(t[i]) || t[i] == ','); ++i) {
        if (t[i] == ',') {
            // Only the first comma's place is checked, not the group size: "1,234" and "12,34"
            // both give "1234", while ",5" is refused.
            if (digits == 0) return false;   // a separator needs a digit before it
            continue;
        }
        out += t[i];
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        out += t[i++];
        for (; i < t.size() && isDigit(t[i]); ++i, ++digits) out += t[i];
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        out += t[i++];
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) out += t[i++];
        int expDigits = 0;
        for (; i < t.size() && isDigit(t[i]); ++i, ++expDigits) out += t[i];
        if (expDigits == 0) return false;
    }
    return i == t.size();
}

}  // namespace

std::optional<int> parseInt(std::string_view text) {
    const std::string_view t = trim(text);
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    int64_t value = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i])) return std::nullopt;
        value = value * 10 + (t[i] - '0');
        // Checked after each digit, so the int64_t cannot overflow however long the text is. One
        // past the maximum is let through here because "-2147483648" needs 2147483648 before its
        // sign is applied; the range check below refuses it without the minus.
        if (value > int64_t(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> parseFloat(std::string_view text) {
    std::string clean;
    if (!cleanFloatText(trim(text), clean)) return std::nullopt;
    if (clean.back() == '.') clean.pop_back();   // "5." reads as 5
    if (clean.find('.') == 0 || clean.find("-.") == 0 || clean.find("+.") == 0)
        clean.insert(clean.find('.'), "0");      // ".5" reads as 0.5
    const auto d = readPlainDouble(clean);
    // Values from this bound up round to infinity as a float: not a number we can hold.
    constexpr double kFloatOverflow = 3.4028235677973366e38;   // (2 - 2^-24) * 2^127
    if (!d || !std::isfinite(*d) || std::fabs(*d) >= kFloatOverflow) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> parseBool(std::string_view text) {
    const std::string word = toLower(trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

std::string formatFloat(float value) {
    // These words are for output only: parseFloat returns none for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Tries more digits until the text reads back as the same float: a third fails with
    // "0.3333333" and stops at "0.33333334". Nine significant digits are enough for any float, so
    // the loop ends there at the latest.
    for (int precision = 1;; ++precision) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(precision);
        out << value;
        const std::string s = out.str();
        const auto back = readPlainDouble(s);
        if (precision >= 9 || (back && static_cast<float>(*back) == value)) return s;
    }
}

}  // namespace eng
