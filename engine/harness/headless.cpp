/*
 * Runs the game without a window: it turns the command line options into a set of services and a
 * renderer, builds a world on them, lets the game set itself up and hands the world to the script
 * runner. World making is split from running so that the world can also be driven alone. A failure
 * on the way is passed back as an error text and ends the run with an exit code. With GL, the
 * context has to be made before the renderer and must outlive the world that owns it.
 */
#include "engine/harness/headless.hpp"

#include <iostream>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/output_file.hpp"
#include "engine/harness/runner.hpp"
#include "engine/harness/script.hpp"
#include "engine/harness/state_dump.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/png.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"

namespace eng {
namespace {

// `now` must already have passed parseDateTime, as it has after parseOptions: the result is used
// without a check.
std::unique_ptr<WallClock> makeClock(const HarnessOptions& o) {
    // Without --now the clock starts at the system's time, then follows game time.
    DateTime start = o.now ? *parseDateTime(*o.now) : SystemClock().now();
    return std::make_unique<FixedClock>(start);
}

// An offscreen GL context (SDL's offscreen driver on EGL) and a renderer in it.
std::unique_ptr<Renderer> makeOffscreenRenderer(const HarnessOptions& o, std::shared_ptr<FontLibrary> fonts,
                                                std::shared_ptr<void>& context, std::string& error) {
    // The drivers are chosen before SdlApp::create, which starts SDL with them.
    useHeadlessDrivers();
    SdlAppOptions ao;
    ao.headless = true;
    ao.width = o.screenWidth;
    ao.height = o.screenHeight;
    std::shared_ptr<SdlApp> app = SdlApp::create(ao);
    if (!app) {
        error = "--render gl: no offscreen GL context (see the log above)";
        return nullptr;
    }
    GlRendererOptions ro;
    ro.fonts = std::move(fonts);
    // There is no window to show the frame in; screenshots read the pixels from the renderer.
    ro.copyToScreen = false;
    auto renderer = makeGlRenderer(ro);
    if (!renderer) {
        error = "--render gl: the GL renderer could not start (see the log above)";
        return nullptr;
    }
    // Handed over only once both exist, so a set `context` means that GL works. On the failures
    // above the app is released on return.
    context = app;
    return renderer;
}

// The services of a headless run; the renderer is made by the caller.
Platform headlessPlatform(const HarnessOptions& o, std::shared_ptr<FontLibrary> fonts) {
    Platform p;
    p.clock = makeClock(o);
    // Without a save folder `prefs` stays null, so no file is made in the working folder.
    if (!o.saveDir.empty()) p.prefs = std::make_unique<Prefs>(std::filesystem::path(o.saveDir) / "prefs.json");
    p.host = std::make_unique<RecordingHost>();
    p.keyboard = makeScriptedKeyboard();
    // --cameras N: synthetic ones; otherwise the machine's own (none without /dev/video*).
    p.cameras = o.cameras ? makeSyntheticCameras(*o.cameras) : makeDeviceCameras();
    p.web = o.online ? makeFixedWeb(*o.online) : makeCurlWeb();
    // -1 stands for "no --memory-mb given"; the option itself accepts only numbers above 0.
    p.system = makeTestSystem(o.memoryMb.value_or(-1));
    p.textMeasurer = makeTextMeasurer(std::move(fonts));
    p.audio = Audio::createNull(o.contentDir);
    return p;
}

WorldOptions headlessWorldOptions(const HarnessOptions& o) {
    WorldOptions wo;
    wo.contentDir = o.contentDir;
    wo.saveDir = o.saveDir;
    wo.screenWidth = o.screenWidth;
    wo.screenHeight = o.screenHeight;
    wo.seed = o.seed;
    return wo;
}

}  // namespace

// Reads the pixels back, wraps them as a texture, encodes that as PNG and writes the file. Each
// step that fails sets `error` and ends it, so nothing is written unless a full image was encoded.
bool writeScreenshot(World& world, const std::filesystem::path& file, std::string& error) {
    int w = world.screenWidth(), h = world.screenHeight();
    std::vector<uint8_t> rgba;
    if (!world.renderer().hasPixels() || !world.renderer().readPixels(0, 0, w, h, rgba)) {
        error = "the renderer has no pixels to read";
        return false;
    }
    Texture frame("screenshot", w, h, std::move(rgba));
    std::vector<uint8_t> png;
    if (!encodePng(frame, png, true)) {
        error = "the frame could not be encoded as PNG";
        return false;
    }
    return writeOutputFile(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

// On failure `world` stays null and `error` is set; callers test `world`. `renderer` is declared
// after `out`, so on an early return it is destroyed before the GL context it needs.
HeadlessWorld makeHeadlessWorld(const HarnessOptions& o, std::string& error) {
    HeadlessWorld out;
    auto fonts = FontLibrary::createDefault(o.contentDir);
    std::unique_ptr<Renderer> renderer;
    if (o.renderMode() == "gl") {
        renderer = makeOffscreenRenderer(o, fonts, out.context, error);
        if (!renderer) return out;
    } else {
        renderer = makeNullRenderer();
    }
    std::error_code ec;
    if (!o.saveDir.empty()) std::filesystem::create_directories(o.saveDir, ec);
    // An existing folder is no error, and with an empty `saveDir` the code was never set.
    if (ec) {
        error = "the save folder " + o.saveDir + " cannot be made: " + ec.message();
        return out;
    }
    // The measurer gets the same font library as the GL renderer, so text is measured with the
    // fonts it is drawn with.
    Platform p = headlessPlatform(o, fonts);
    p.renderer = std::move(renderer);
    out.world = std::make_unique<World>(headlessWorldOptions(o), std::move(p));
    if (out.context) {   // GL: real pixels
        // Captures the world's own address, not `out`, which may be moved to the caller. The
        // function must not be called after the world is gone.
        World* world = out.world.get();
        out.screenshot = [world](const std::filesystem::path& file, std::string& err) {
            return writeScreenshot(*world, file, err);
        };
    }
    return out;
}

// A script takes precedence: with both --script and --frames the frame count is not used. Failing
// before the runner starts gives the script error code; after that the runner decides.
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
        // The dump is written at every exit: its log says why the game did not start.
        std::string dumpError;
        if (!o.dumpFile.empty() && !writeDump(stateDump(*hw.world), o.dumpFile, dumpError))
            std::cerr << "atelier: the dump " << o.dumpFile << " was not written: " << dumpError << "\n";
        return kExitScriptError;
    }
    RunnerSettings rs;
    // This name starts the runner's messages, as in "FILE:12: ...".
    rs.scriptName = o.scriptFile.empty() ? "frames" : o.scriptFile;
    rs.dumpFile = o.dumpFile;
    rs.screenshot = hw.screenshot;
    ScriptRunner runner(*hw.world, std::move(rs));
    return scriptText ? runner.run(script) : runner.runFrames(*o.frames);
}

}  // namespace eng
