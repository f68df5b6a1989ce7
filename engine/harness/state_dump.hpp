#pragma once
// The state dump of the headless runner: one JSON object with the frame,
// times, screen, folders, render statistics, preferences, the files of the
// writable folder, host calls, the engine log (its kept, most recent lines;
// "logDropped" counts the older ones written since the world was made),
// every object of the scene
// (parents before children, in scene order; each component adds its keys)
// and the game's own state under "game" (World::addGameDump).
// Besides the documented keys it carries "system" (URL and review requests,
// target frame rate), "keyboard" (the open on-screen keyboard) and "audio"
// (clips started), and each object lists its "components" by type name.
#include <filesystem>
#include <string>

#include "engine/core/json.hpp"
#include "engine/core/math.hpp"

namespace eng {

class World;
class GameObject;
class ScreenPoints;

// How much of the dump to make. Screen points are its dear part (a search
// across the screen per object); `expect` leaves them out and adds the few
// its path reads (expect_dump.hpp), and makes only the one top-level
// key its path starts with.
struct DumpOptions {
    bool screenPoints = true;
    std::string only;   // one top-level key ("objects", "game"…); empty: all of them
};

Json stateDump(World& world, const DumpOptions& options = {});
// One object's entry, with its "screenPoint" from `points` when given.
Json objectDump(const GameObject& object, const ScreenPoints* points = nullptr);
// Adds the object's "screenPoint" to its entry when it has one.
void addScreenPoint(Json& entry, const GameObject& object, const ScreenPoints& points);

// The listing of a folder: relative path -> {"size"} (+ "text" for .txt).
Json folderDump(const std::filesystem::path& dir);

// Floats as the shortest decimal that reads back as the same float, so the
// dump shows 0.1 rather than 0.10000000149.
double dumpNumber(float value);
Json dumpVec(const Vec3& v);
Json dumpQuat(const Quat& q);   // [x, y, z, w]

// Writes the dump (indented) to `file`; false and `error` on failure.
bool writeDump(const Json& dump, const std::filesystem::path& file, std::string& error);

}  // namespace eng
