#pragma once
// `atelier --headless`: builds a world from the options (a clock that starts
// at --now or the system's time and follows game time, recording host,
// scripted keyboard, N synthetic cameras with --cameras or the machine's own
// without it, fixed reachability with --online or a real request without it,
// the null renderer or offscreen GL), lets the app set the game up, then runs
// the script (or --frames) and returns the exit code.
#include <functional>
#include <memory>
#include <string>

#include "engine/harness/options.hpp"
#include "engine/world/world.hpp"

namespace eng {

// Registers the game in the world and loads its scene; false when the game
// cannot start (the reason is in the engine log): exit 2.
using GameSetup = std::function<bool(World& world)>;

// The options must carry the content and save folders (the app fills the defaults).
int runHeadless(const HarnessOptions& options, const GameSetup& setup);

// The headless world alone, for tests that drive it in-process. Fails (null,
// `error` set) when an option cannot be honoured, e.g. --render gl without GL.
struct HeadlessWorld {
    std::shared_ptr<void> context;   // the offscreen GL context, when there is one; outlives the world
    std::unique_ptr<World> world;
    std::function<bool(const std::filesystem::path&, std::string&)> screenshot;   // empty without pixels
};

// Writes the renderer's last frame (the whole screen) as an opaque PNG.
bool writeScreenshot(World& world, const std::filesystem::path& file, std::string& error);
HeadlessWorld makeHeadlessWorld(const HarnessOptions& options, std::string& error);

}  // namespace eng
