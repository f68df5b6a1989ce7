/*
 * Turns the loosely typed argument of a call by name into the type the method takes, and finds
 * that method in its class's table. The builder's wrappers run one of the three conversions just
 * before the method call. None of them reports a failure: an unusable argument becomes empty text
 * or zero.
 */
#include "engine/scene/method_table.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/numbers.hpp"

namespace eng {
namespace {

// Truncated toward zero like a cast, but defined for every value.
int clampToInt(double v) {
    // NaN passes through std::clamp unchanged, and casting it to int is undefined, so it is
    // settled first.
    if (std::isnan(v)) return 0;
    const double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(v), lo, hi));
}

}  // namespace

std::string argToString(const Arg& arg) {
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&arg)) return formatFloat(*f);
    return {};
}

int argToInt(const Arg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return clampToInt(*f);
    // strtoll stops at the first character that is not a digit, so "12.7" gives 12 and "-5x" gives
    // -5.
    if (auto* s = std::get_if<std::string>(&arg)) return clampToInt(static_cast<double>(std::strtoll(s->c_str(), nullptr, 10)));
    return 0;
}

float argToFloat(const Arg& arg) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&arg)) {
        const double d = std::strtod(s->c_str(), nullptr);
        const double most = std::numeric_limits<float>::max();
        // Narrowing a double beyond float's range is undefined, so "1e300" becomes the largest
        // float.
        return std::isnan(d) ? 0.0f : static_cast<float>(std::clamp(d, -most, most));
    }
    return 0;
}

bool MethodTable::call(Component& target, std::string_view name, const Arg& arg) const {
    // Entries are searched in the order added, so the first of two with the same name is the one
    // called.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) return false;
    it->call(target, arg);
    return true;
}

bool MethodTable::has(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

}  // namespace eng
