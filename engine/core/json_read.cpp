/*
 * Converts JSON values to engine types and looks up fields for JsonFields. Each jsonTo checks
 * kind, size and range before it assigns, so a refused value leaves the caller's default in place.
 * The array forms share one helper, and lookups of absent keys share one null value.
 */
#include "engine/core/json_read.hpp"

#include <cctype>
#include <limits>

#include "engine/core/log.hpp"

namespace eng {
namespace {

// `n` numbers from an array of exactly that size.
bool numbers(const Json& v, size_t n, float* out) {
    if (!v.is_array() || v.size() != n) return false;
    // All elements are checked before the first is written, so a refusal leaves `out` untouched
    // and the caller can try another size.
    for (size_t i = 0; i < n; ++i)
        if (!v[i].is_number()) return false;
    for (size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
    return true;
}

const Json& nullJson() {
    // Static, so that at() can return a reference that stays valid when there is no value to refer
    // to.
    static const Json none;
    return none;
}

}  // namespace

bool jsonTo(const Json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool jsonTo(const Json& v, int& out) {
    // Unsigned values are tested on their own: read as int64_t, 2^64-1 would turn into -1 and pass
    // the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())) return false;
    } else if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = v.get<int>();
    return true;
}

bool jsonTo(const Json& v, uint32_t& out) {
    // True for signed and unsigned whole numbers, but not for 3.0, which is a float. Negatives go
    // next, since as uint64_t they would look huge.
    if (!v.is_number_integer()) return false;
    if (!v.is_number_unsigned() && v.get<int64_t>() < 0) return false;
    if (v.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) return false;
    out = v.get<uint32_t>();
    return true;
}

bool jsonTo(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

bool jsonTo(const Json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

bool jsonTo(const Json& v, Vec2& out) {
    float f[2];
    if (!numbers(v, 2, f)) return false;
    out = Vec2(f[0], f[1]);
    return true;
}

bool jsonTo(const Json& v, Vec3& out) {
    float f[3];
    if (!numbers(v, 3, f)) return false;
    out = Vec3(f[0], f[1], f[2]);
    return true;
}

bool jsonTo(const Json& v, Color& out) {
    float f[4] = {0, 0, 0, 1};
    // Three numbers leave f[3] at 1, an opaque colour.
    if (!numbers(v, 3, f) && !numbers(v, 4, f)) return false;
    out = Color{f[0], f[1], f[2], f[3]};
    return true;
}

bool jsonTo(const Json& v, Quat& out) {
    float f[4];
    // The file puts w last, Quat's constructor takes it first: [0, 0, 0, 1] becomes Quat(1, 0, 0,
    // 0).
    if (numbers(v, 4, f)) out = Quat(f[3], f[0], f[1], f[2]);
    else if (numbers(v, 3, f)) out = quatFromEuler(Vec3(f[0], f[1], f[2]));
    else return false;
    return true;
}

bool jsonTo(const Json& v, Rect& out) {
    float f[4];
    if (!numbers(v, 4, f)) return false;
    out = Rect{f[0], f[1], f[2], f[3]};
    return true;
}

// A key holding null counts as present, so read() logs it when the type doesn't accept null.
bool JsonFields::has(std::string_view key) const { return json_.is_object() && json_.contains(std::string(key)); }

const Json& JsonFields::at(std::string_view key) const {
    if (!json_.is_object()) return nullJson();
    auto it = json_.find(std::string(key));
    return it == json_.end() ? nullJson() : *it;
}

void JsonFields::fault(std::string_view key, std::string_view problem, std::string_view outcome) const {
    Log::error(where_ + ": \"" + std::string(key) + "\" " + std::string(problem) + "; " + std::string(outcome));
}

bool JsonFields::sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace eng
