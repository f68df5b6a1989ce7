#pragma once
// Paths into the state dump, as `expect` writes them:
//   prefs.myMoney   host.calls[-1].method   host.calls.length
//   files["DressedItem.txt"].text   obj("item0_3/Cena").text
// Steps: `.key`, `[n]` (negative counts from the end), `["key"]`; a first
// step `obj("NAME")` picks the one entry of "objects" whose name is NAME or
// whose path is NAME or ends with "/NAME". `.length` is the size of a list,
// an object or a string (code points) unless the node has a "length" key.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"

namespace eng {

struct PathStep {
    enum class Kind { Key, Index, Object } kind = Kind::Key;
    std::string key;   // Key: the key; Object: the object's name or path suffix
    long index = 0;
};

struct DumpPath {
    std::string text;
    std::vector<PathStep> steps;
};

// None (and `error` set) when the text is not a path.
std::optional<DumpPath> parseDumpPath(std::string_view text, std::string& error);

// A bad lookup that is the script's fault (obj("X") matching several objects).
struct PathError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a path finds in a dump: nothing (a missing key, an index out of range,
// no such object) or a value.
struct PathValue {
    bool found = false;
    Json value;
};

PathValue evaluatePath(const DumpPath& path, const Json& dump);

// The objects of a dump that obj("NAME") would match.
std::vector<const Json*> matchObjects(const Json& dump, std::string_view name);
bool objectMatches(std::string_view objectPath, std::string_view name);

}  // namespace eng
