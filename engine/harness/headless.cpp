#include "engine/harness/headless.hpp"

#include <iostream>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/runner.hpp"
#include "engine/harness/script.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/png.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"

namespace eng {
namespace {

std::unique_ptr<WallClock> makeClock(const HarnessOptions& o) {
    // Without --now the clock starts at the system's time, then follows game time.
    DateTime start = o.now ? *parseDateTime(*o.now) : SystemClock().now();
    return std::make_unique<FixedClock>(start);
}

}  // namespace

HeadlessWorld makeHeadlessWorld(const HarnessOptions& o, std::string& error) {
    HeadlessWorld out;
    if (o.renderMode() == "gl") {
        error = "--render gl is not available yet (no offscreen GL renderer in this build)";
        return out;
    }
    std::error_code ec;
    if (!o.saveDir.empty()) std::filesystem::create_directories(o.saveDir, ec);
    if (ec) {
        error = "the save folder " + o.saveDir + " cannot be made: " + ec.message();
        return out;
    }
    WorldOptions wo;
    wo.contentDir = o.contentDir;
    wo.saveDir = o.saveDir;
    wo.screenWidth = o.screenWidth;
    wo.screenHeight = o.screenHeight;
    wo.seed = o.seed;

    Platform p;
    p.clock = makeClock(o);
    if (!o.saveDir.empty()) p.prefs = std::make_unique<Prefs>(std::filesystem::path(o.saveDir) / "prefs.json");
    p.host = std::make_unique<RecordingHost>();
    p.keyboard = makeScriptedKeyboard();
    p.cameras = makeSyntheticCameras(o.cameras.value_or(0));
    p.web = o.online ? makeFixedWeb(*o.online) : makeCurlWeb();
    p.system = makeTestSystem(o.memoryMb.value_or(-1));
    p.renderer = makeNullRenderer();
    p.textMeasurer = makeTextMeasurer(FontLibrary::createDefault(o.contentDir));
    p.audio = Audio::createNull(o.contentDir);
    out.world = std::make_unique<World>(std::move(wo), std::move(p));
    return out;
}

int runHeadless(const HarnessOptions& o, const GameSetup& setup) {
    std::optional<std::string> scriptText;
    if (!o.scriptFile.empty()) {
        scriptText = readFile(o.scriptFile);
        if (!scriptText) {
            std::cerr << "atelier: the script " << o.scriptFile << " cannot be read\n";
            return kExitScriptError;
        }
    } else if (!o.frames) {
        std::cerr << "atelier: --headless needs --script FILE or --frames N\n";
        return kExitScriptError;
    }
    // Parse first: a bad script stops before the game starts.
    ParsedScript script = scriptText ? parseScript(*scriptText) : ParsedScript{};
    std::string error;
    auto hw = makeHeadlessWorld(o, error);
    if (!hw.world) {
        std::cerr << "atelier: " << error << "\n";
        return kExitScriptError;
    }
    if (setup && !setup(*hw.world)) {
        std::cerr << "atelier: the game could not start (see the log above)\n";
        return kExitScriptError;
    }
    RunnerSettings rs;
    rs.scriptName = o.scriptFile.empty() ? "frames" : o.scriptFile;
    rs.dumpFile = o.dumpFile;
    rs.screenshot = hw.screenshot;
    ScriptRunner runner(*hw.world, std::move(rs));
    return scriptText ? runner.run(script) : runner.runFrames(*o.frames);
}

}  // namespace eng
