/*
 * Compares a value found in the dump with the one a script expects, and words the found value for
 * messages. compareValues settles a missing value first, then equality and contains, and leaves
 * the four ordering operators to order(). Numbers go through nearlyEqual in all of these, so the
 * operators agree on what counts as equal.
 */
#include "engine/harness/expect.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

std::optional<CompareOp> parseCompareOp(std::string_view text) {
    if (text == "==") return CompareOp::Equal;
    if (text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    if (text == "contains") return CompareOp::Contains;
    return std::nullopt;
}

bool nearlyEqual(double a, double b) {
    // Also covers equal infinities, whose difference is NaN and would fail the test below.
    if (a == b) return true;
    // The tolerance grows with the larger value but never drops below 1e-6: 100 and 100.005 are
    // equal (about 0.01 allowed), 100 and 100.02 are not, and 0 equals 0.0000005.
    double tolerance = std::max(1e-4 * std::max(std::fabs(a), std::fabs(b)), 1e-6);
    return std::fabs(a - b) <= tolerance;
}

bool jsonNearlyEqual(const Json& a, const Json& b) {
    // Both are read as double, so the integer 3 equals 3.0.
    if (a.is_number() && b.is_number()) return nearlyEqual(a.get<double>(), b.get<double>());
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!jsonNearlyEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b is enough to show that b has no extra ones.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !jsonNearlyEqual(*it, *other)) return false;
        }
        return true;
    }
    return a == b;
}

namespace {

// -1, 0, 1; none when the two cannot be ordered.
std::optional<int> order(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // Near-equal numbers count as a tie, so 100 < 100.005 is false and 100 <= 100.005 true.
        if (nearlyEqual(x, y)) return 0;
        return x < y ? -1 : 1;
    }
    if (a.is_string() && b.is_string()) {
        // Strings are ordered by character, not by number: "10" comes before "9".
        int c = a.get<std::string>().compare(b.get<std::string>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return std::nullopt;
}

bool containsValue(const Json& seen, const Json& expected) {
    if (seen.is_string() && expected.is_string())
        return seen.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    if (seen.is_array())
        return std::any_of(seen.begin(), seen.end(), [&](const Json& e) { return jsonNearlyEqual(e, expected); });
    // For an object, contains asks whether it has that key; its values are not searched.
    if (seen.is_object() && expected.is_string()) return seen.contains(expected.get<std::string>());
    return false;
}

}  // namespace

bool compareValues(const PathValue& seen, CompareOp op, const Json& expected) {
    // A missing value passes only == null. Even != fails on it, so a mistyped path cannot pass a
    // != check.
    if (!seen.found) return op == CompareOp::Equal && expected.is_null();
    const Json& value = seen.value;
    switch (op) {
        case CompareOp::Equal: return jsonNearlyEqual(value, expected);
        case CompareOp::NotEqual: return !jsonNearlyEqual(value, expected);
        case CompareOp::Contains: return containsValue(value, expected);
        default: break;
    }
    auto o = order(value, expected);
    // Values that cannot be ordered, such as "a" and 5, fail all four operators.
    if (!o) return false;
    switch (op) {
        case CompareOp::Less: return *o < 0;
        case CompareOp::LessEqual: return *o <= 0;
        case CompareOp::Greater: return *o > 0;
        case CompareOp::GreaterEqual: return *o >= 0;
        default: return false;
    }
}

std::string describeSeen(const PathValue& seen) {
    if (!seen.found) return "(nothing there)";
    // By default dump throws on invalid UTF-8; replace lets such text still be shown.
    std::string text = seen.value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > 400) text = text.substr(0, 400) + "…";
    return text;
}

}  // namespace eng
