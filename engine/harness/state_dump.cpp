/*
 * Builds the dump as a JSON tree and turns it into text for a file. stateDump() runs one small
 * maker per top-level key; the makers read the world through its accessors and hand the larger
 * sections to the helpers above it. For the scene, objectsDump() has objectDump() build each
 * entry, and there the components add keys of their own. writeDump() is a separate step that takes
 * the finished tree, so a caller can also use the tree without writing it.
 */
#include "engine/harness/state_dump.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/output_file.hpp"
#include "engine/harness/screen_point.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"

namespace eng {

// Tries 6 to 9 significant digits and stops at the first text that strtof reads back as the same
// float; 9 digits are enough for any finite single-precision value. 0.1f passes at 6 digits, while
// 16777216 fails at 6 (16777200) and 7 (16777220) and passes at 8. NaN equals nothing, so it runs
// through every precision and still comes back as NaN. The text is parsed as a double because
// widening `value` directly would bring the extra digits back.
double dumpNumber(float value) {
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return std::strtod(buf, nullptr);
}

Json dumpVec(const Vec3& v) { return Json::array({dumpNumber(v.x), dumpNumber(v.y), dumpNumber(v.z)}); }

Json dumpQuat(const Quat& q) {
    return Json::array({dumpNumber(q.x), dumpNumber(q.y), dumpNumber(q.z), dumpNumber(q.w)});
}

void addScreenPoint(Json& entry, const GameObject& o, const ScreenPoints& points) {
    if (auto p = points.point(o)) entry["screenPoint"] = Json::array({dumpNumber(p->x), dumpNumber(p->y)});
}

Json objectDump(const GameObject& o, const ScreenPoints* points) {
    Json j = Json::object();
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["active"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = dumpVec(o.position());
    j["localPosition"] = dumpVec(o.localPosition());
    j["rotation"] = dumpQuat(o.rotation());
    j["scale"] = dumpVec(o.localScale());
    Json types = Json::array();
    for (const auto& c : o.components()) {
        types.push_back(std::string(c->typeName()));
        // The component writes straight into the object's entry, so a key it shares with the
        // fields set above replaces them. "components" is stored only after the loop and wins over
        // a component key of that name.
        c->dump(j);
    }
    j["components"] = std::move(types);
    if (points) addScreenPoint(j, o, *points);
    return j;
}

// Gives an empty object when `dir` is empty, missing or not a folder. Paths are collected and
// sorted first because directory iteration has no specified order.
Json folderDump(const std::filesystem::path& dir) {
    Json files = Json::object();
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return files;
    std::vector<std::filesystem::path> paths;
    // The error_code overloads keep a failing walk from throwing: the loop ends and the files
    // found so far are still listed.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) paths.push_back(it->path());
    std::sort(paths.begin(), paths.end());
    for (const auto& p : paths) {
        Json entry = Json::object();
        entry["size"] = std::filesystem::file_size(p, ec);
        if (p.extension() == ".txt")
            if (auto text = readFile(p)) entry["text"] = *text;
        // Keys use forward slashes on every platform: save/a/b.txt listed from save becomes
        // "a/b.txt".
        files[p.lexically_relative(dir).generic_string()] = std::move(entry);
    }
    return files;
}

namespace {

Json prefsDump(const Prefs& prefs) {
    Json j = Json::object();
    for (const auto& [key, value] : prefs.values()) {
        // An int stays a JSON number. Everything else has to be a string, as std::get throws on
        // any other alternative, so a new value type needs its own branch here.
        if (auto* i = std::get_if<int>(&value)) j[key] = *i;
        else j[key] = std::get<std::string>(value);
    }
    return j;
}

Json hostDump(const ServiceHost& host) {
    Json calls = Json::array();
    for (const auto& c : host.calls()) {
        Json args = Json::array();
        for (const auto& a : c.args) {
            if (auto* s = std::get_if<std::string>(&a)) args.push_back(*s);
            else args.push_back(std::get<int>(a));
        }
        calls.push_back({{"method", c.method}, {"args", std::move(args)}});
    }
    return {{"calls", std::move(calls)}};
}

// "text" depends on there being a session, not on it being active, so it can appear beside "open":
// false.
Json keyboardDump(const Keyboard& keyboard) {
    auto session = keyboard.current();
    Json j = {{"open", session && session->active()}};
    if (session) j["text"] = session->text();
    return j;
}

// An empty path stays empty instead of resolving to the working directory, and a path that can't
// be made absolute is returned as given. Normalizing is purely textual: /data/./save/../content
// becomes /data/content.
std::string absolutePath(const std::filesystem::path& p) {
    if (p.empty()) return {};
    std::error_code ec;
    auto a = std::filesystem::absolute(p, ec);
    return (ec ? p : a.lexically_normal()).generic_string();
}

Json objectsDump(const Scene& scene, bool screenPoints) {
    Json objects = Json::array();
    // Built at most once and shared by all objects of this dump; while it is empty, objectDump()
    // gets a null pointer and leaves out the screen points.
    std::optional<ScreenPoints> points;
    if (screenPoints) points.emplace(scene);
    scene.forEachObject([&](GameObject& o) { objects.push_back(objectDump(o, points ? &*points : nullptr)); });
    return objects;
}

}  // namespace

Json stateDump(World& world, const DumpOptions& options) {
    Json d = Json::object();
    // `make` is called only for a wanted key, so sections left out cost nothing. With only =
    // "prefs" the result holds just "prefs"; a name that matches no key gives an empty object.
    const auto add = [&](const char* key, auto&& make) {
        if (options.only.empty() || options.only == key) d[key] = make();
    };
    const auto& o = world.options();
    add("frame", [&] { return Json(world.time().frame); });
    add("time", [&] { return Json(world.time().time); });
    add("now", [&] { return Json(formatDateTime(world.clock().now())); });
    add("screen", [&] { return Json::array({world.screenWidth(), world.screenHeight()}); });
    add("paths", [&] { return Json{{"content", absolutePath(o.contentDir)}, {"save", absolutePath(o.saveDir)}}; });
    add("render", [&] {
        const auto stats = world.renderer().lastFrameStats();
        return Json{{"drawCalls", stats.drawCalls}, {"textureBinds", stats.textureBinds}, {"triangles", stats.triangles}};
    });
    add("prefs", [&] { return prefsDump(world.prefs()); });
    add("files", [&] { return folderDump(o.saveDir); });
    add("host", [&] { return hostDump(world.host()); });
    add("log", [&] { return Json(Log::lines()); });
    add("logDropped", [&] { return Json(Log::droppedLines()); });
    add("objects", [&] { return objectsDump(world.scene(), options.screenPoints); });
    add("game", [&] {
        Json game = Json::object();
        world.dumpGame(game);
        return game;
    });
    add("system", [&] {
        auto& system = world.system();
        return Json{{"requests", system.requests()}, {"targetFrameRate", system.targetFrameRate()},
                    {"memoryMb", system.systemMemoryMb()}};
    });
    add("keyboard", [&] { return keyboardDump(world.keyboard()); });
    add("audio", [&] { return Json{{"played", world.audio().played()}}; });
    return d;
}

bool writeDump(const Json& dump, const std::filesystem::path& file, std::string& error) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    // File names and the text of .txt files can bring in such bytes.
    std::string text = dump.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    return writeOutputFile(file, text, error);
}

}  // namespace eng
