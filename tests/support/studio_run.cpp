/*
 * Builds a headless world with its own save folder, registers the game and loads its default
 * scene, then advances it by fixed frames or script text. Setup failures end up in error_, so
 * check ok() first: frames() and script() dereference the world unchecked.
 */
#include "tests/support/studio_run.hpp"

#include <unistd.h>

#include <sstream>

#include "app/game_entry.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/runner.hpp"
#include "engine/world/world.hpp"

namespace testsupport {

StudioRun::StudioRun(const std::string& render, const std::string& content, int width, int height) {
    eng::Log::setEcho(false);
    // Process id plus object address keeps two runs alive at once in separate folders.
    save_ = std::filesystem::temp_directory_path() /
            ("atelier_studio_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(save_);
    eng::HarnessOptions o;
    o.headless = true;
    o.render = render;
    o.contentDir = content;
    o.saveDir = save_.string();
    o.now = "2026-03-02T10:00:00";
    o.online = false;
    o.cameras = 0;
    o.memoryMb = 4096;
    o.screenWidth = width;
    o.screenHeight = height;
    run_ = eng::makeHeadlessWorld(o, error_);
    if (!run_.world) return;
    atelier::registerGame(*run_.world);
    // The world still exists after this failure, which is why ok() tests error_ as well.
    if (run_.world->loadScene(atelier::defaultScene()).empty()) error_ = "the game's scene did not load";
}

StudioRun::~StudioRun() {
    // World first, then context, and the folder only once both are gone.
    run_.world.reset();
    run_.context.reset();
    std::filesystem::remove_all(save_);
    eng::Log::setEcho(true);
}

void StudioRun::frames(int n) {
    // Simulated time: 60 frames advance one second however long they take.
    for (int i = 0; i < n; ++i) run_.world->step(1.0f / 60.0f);
}

std::string StudioRun::script(std::string_view text) {
    std::ostringstream errors;
    eng::RunnerSettings settings;
    settings.errors = &errors;
    // The runner is new for each call, but the world carries on from the previous script.
    eng::ScriptRunner runner(*run_.world, settings);
    return runner.runText(text) == eng::kExitOk ? "" : runner.message() + errors.str();
}

}  // namespace testsupport
