#pragma once
// Screen points in a dump made without them: an `expect` adds only the
// points its path can read, since finding a point is a search across the
// screen and most paths read none.
#include <vector>

#include "engine/core/json.hpp"

namespace eng {

class Scene;
struct DumpPath;

// Indices into dump["objects"] whose "screenPoint" `path` can read: the
// objects obj("NAME") or objects[i] picks when the path ends there or goes
// on to .screenPoint; every object for the bare `objects`; none otherwise.
std::vector<size_t> screenPointsReadBy(const DumpPath& path, const Json& dump);

// Adds "screenPoint" to those entries of dump["objects"] (made from `scene`
// as it is now, without screen points) whose objects have one.
void addScreenPoints(const Scene& scene, const std::vector<size_t>& indices, Json& dump);

}  // namespace eng
