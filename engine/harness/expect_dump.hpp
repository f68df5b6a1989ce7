#pragma once
// What of the dump an `expect` reads: it makes only the top-level key its
// path starts with and adds only the screen points its path can read, since
// finding a point is a search across the screen and most paths read none.
#include <string>
#include <vector>

#include "engine/core/json.hpp"

namespace eng {

class Scene;
struct DumpPath;

// The top-level key of the dump a path reads ("objects" for obj("NAME")),
// or "" when it may read any.
std::string dumpKeyReadBy(const DumpPath& path);

// Indices into dump["objects"] whose "screenPoint" `path` can read: the
// objects obj("NAME") or objects[i] picks when the path ends there or goes
// on to .screenPoint; every object for the bare `objects`; none otherwise.
std::vector<size_t> screenPointsReadBy(const DumpPath& path, const Json& dump);

// Adds "screenPoint" to those entries of dump["objects"] (made from `scene`
// as it is now, without screen points) whose objects have one.
void addScreenPoints(const Scene& scene, const std::vector<size_t>& indices, Json& dump);

}  // namespace eng
