#pragma once
// Typed values out of JSON data files (scenes, prefabs, materials, clips,
// component settings), all with one failure policy: a key that is absent is
// no fault and leaves the caller's default; a value of the wrong kind or size
// is one log line naming the place (file and owner) and the field, and the
// default is kept. Whether a file is JSON at all is the loader's check.
//
//   JsonFields f(settings, "Scene/Atelier.json: object Main Camera, Camera");
//   f.read("fieldOfView", cam.fieldOfView);   // a string here logs
//   //  Scene/Atelier.json: object Main Camera, Camera: "fieldOfView" is not a number; default kept
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/core/math.hpp"

namespace eng {

// One value converted. Each sets `out` and returns true when `v` is of its
// kind; otherwise `out` is left as it was.
bool jsonTo(const Json& v, float& out);         // any number
bool jsonTo(const Json& v, int& out);           // a whole number that fits an int
bool jsonTo(const Json& v, uint32_t& out);      // a whole number from 0 to 2^32-1
bool jsonTo(const Json& v, bool& out);          // true or false
bool jsonTo(const Json& v, std::string& out);   // a text
bool jsonTo(const Json& v, Vec2& out);          // [x, y]
bool jsonTo(const Json& v, Vec3& out);          // [x, y, z]
bool jsonTo(const Json& v, Color& out);         // [r, g, b] (alpha 1) or [r, g, b, a]
bool jsonTo(const Json& v, Quat& out);          // [x, y, z, w], or Euler degrees [x, y, z]
bool jsonTo(const Json& v, Rect& out);          // [x, y, width, height]

// A list whose every element is of T's kind; one wrong element rejects it all.
template <class T>
bool jsonTo(const Json& v, std::vector<T>& out) {
    if (!v.is_array()) return false;
    std::vector<T> list(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!jsonTo(v[i], list[i])) return false;
    out = std::move(list);
    return true;
}

// What a kind is called in log lines ("a number", "[x, y, z]").
template <class T>
struct JsonKind;
template <> struct JsonKind<float> { static std::string name() { return "a number"; } };
template <> struct JsonKind<int> { static std::string name() { return "a whole number"; } };
template <> struct JsonKind<uint32_t> { static std::string name() { return "a whole number of 0 or more"; } };
template <> struct JsonKind<bool> { static std::string name() { return "true or false"; } };
template <> struct JsonKind<std::string> { static std::string name() { return "a text"; } };
template <> struct JsonKind<Vec2> { static std::string name() { return "[x, y]"; } };
template <> struct JsonKind<Vec3> { static std::string name() { return "[x, y, z]"; } };
template <> struct JsonKind<Color> { static std::string name() { return "[r, g, b] or [r, g, b, a]"; } };
template <> struct JsonKind<Quat> { static std::string name() { return "[x, y, z, w] or Euler [x, y, z]"; } };
template <> struct JsonKind<Rect> { static std::string name() { return "[x, y, width, height]"; } };
template <class T>
struct JsonKind<std::vector<T>> {
    static std::string name() { return "a list, each " + JsonKind<T>::name(); }
};

// The fields of one JSON object read for one owner. The object must outlive
// the reader. A `json` that is not an object has no fields.
class JsonFields {
public:
    // `where` names the file and the owner, e.g. "t.json: object Room/Cam, Camera".
    JsonFields(const Json& json, std::string where) : json_(json), where_(std::move(where)) {}

    const Json& json() const { return json_; }
    const std::string& where() const { return where_; }
    bool has(std::string_view key) const;
    // The value at `key`; a null value when absent.
    const Json& at(std::string_view key) const;

    // Sets `out` from `key`. Absent: false, no log. Of another kind: one log
    // line, `out` kept, false.
    template <class T>
    bool read(std::string_view key, T& out) const {
        if (!has(key)) return false;
        if (jsonTo(at(key), out)) return true;
        fault(key, "is not " + JsonKind<T>::name());
        return false;
    }
    // The value at `key`, or `fallback` (absent or logged).
    template <class T>
    T get(std::string_view key, T fallback) const {
        read(key, fallback);
        return fallback;
    }
    // One of `names` (a text, matched without regard to case).
    template <class T>
    bool readChoice(std::string_view key, T& out, std::initializer_list<std::pair<std::string_view, T>> names) const {
        std::string text;
        if (!has(key)) return false;
        if (jsonTo(at(key), text))
            for (const auto& [name, value] : names)
                if (sameLetters(name, text)) return out = value, true;
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n.first);
        fault(key, "is not one of " + list);
        return false;
    }

    // Logs one bad value found by the caller's own check:
    // `<where>: "<key>" <problem>; <outcome>`.
    void fault(std::string_view key, std::string_view problem, std::string_view outcome = "default kept") const;

private:
    static bool sameLetters(std::string_view a, std::string_view b);

    const Json& json_;
    std::string where_;
};

}  // namespace eng
