/*
 * Works out from a parsed path which part of the state dump it can read, so that the costly rest
 * is not made. The caller asks for the top-level key, makes a dump with it, has the entries picked
 * whose screen point matters, and then has those points filled in. The picks are plain indices, so
 * they hold only while the scene keeps the object order the dump was made in.
 */
#include "engine/harness/expect_dump.hpp"

#include "engine/harness/dump_path.hpp"
#include "engine/harness/screen_point.hpp"
#include "engine/harness/state_dump.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// Whether the path, past its step `next - 1` (an object), can read its screen point.
bool readsScreenPoint(const DumpPath& path, size_t next) {
    // A path that ends at the object yields the whole object, its screen point included.
    if (next >= path.steps.size()) return true;
    const PathStep& step = path.steps[next];
    return step.kind == PathStep::Kind::Key && step.key == "screenPoint";
}

}  // namespace

std::string dumpKeyReadBy(const DumpPath& path) {
    if (path.steps.empty()) return {};
    const PathStep& first = path.steps.front();
    if (first.kind == PathStep::Kind::Object) return "objects";
    return first.kind == PathStep::Kind::Key ? first.key : std::string();
}

std::vector<size_t> screenPointsReadBy(const DumpPath& path, const Json& dump) {
    std::vector<size_t> out;
    const auto objects = dump.find("objects");
    if (path.steps.empty() || objects == dump.end() || !objects->is_array()) return out;
    const PathStep& first = path.steps.front();
    const long count = static_cast<long>(objects->size());
    if (first.kind == PathStep::Kind::Object) {
        if (!readsScreenPoint(path, 1)) return out;
        for (long i = 0; i < count; ++i) {
            const Json& o = (*objects)[static_cast<size_t>(i)];
            const auto name = o.find("name"), where = o.find("path");
            if ((name != o.end() && name->is_string() && name->get<std::string>() == first.key) ||
                (where != o.end() && where->is_string() && objectMatches(where->get<std::string>(), first.key)))
                out.push_back(static_cast<size_t>(i));
        }
        return out;
    }
    if (first.kind != PathStep::Kind::Key || first.key != "objects") return out;
    if (path.steps.size() == 1) {
        for (long i = 0; i < count; ++i) out.push_back(static_cast<size_t>(i));
        return out;
    }
    const PathStep& second = path.steps[1];
    if (second.kind != PathStep::Kind::Index || !readsScreenPoint(path, 2)) return out;
    // A negative index counts from the end: with 5 objects -1 becomes 4, while -6 becomes -1 and
    // picks nothing.
    const long i = second.index < 0 ? second.index + count : second.index;
    if (i >= 0 && i < count) out.push_back(static_cast<size_t>(i));
    return out;
}

void addScreenPoints(const Scene& scene, const std::vector<size_t>& indices, Json& dump) {
    // Nothing to add: skips setting up the point search, and leaves a dump without an "objects"
    // list untouched.
    if (indices.empty()) return;
    Json& objects = dump["objects"];
    std::vector<char> wanted(objects.size(), 0);
    for (size_t i : indices)
        if (i < wanted.size()) wanted[i] = 1;
    const ScreenPoints points(scene);
    size_t index = 0;
    scene.forEachObject([&](GameObject& o) {
        if (index < wanted.size() && wanted[index]) addScreenPoint(objects[index], o, points);
        // Counts unwanted objects too, which keeps `index` in step with the dump's list.
        ++index;
    });
}

}  // namespace eng
