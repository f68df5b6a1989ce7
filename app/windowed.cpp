/*
 * Opens a window, builds the platform and the world around it, and runs frames until the window's
 * events end the loop or a frame limit is reached. Start-up goes from window to renderer to world
 * to overlay, and a failure at one of the first three prints a reason and returns a nonzero code.
 * Within a frame, events come first, then the host, the overlay and the world, and the picture is
 * presented last.
 */
#include "app/windowed.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "app/desktop_overlay.hpp"
#include "app/windowed_platform.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/platform/desktop_host.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/world/world.hpp"

namespace atelier {
namespace {

// `host` is set to the desktop service host the platform holds.
eng::Platform desktopPlatform(const eng::HarnessOptions& o, const eng::DesktopHostSettings& hostSettings,
                              std::shared_ptr<eng::FontLibrary> fonts, eng::DesktopHost*& host) {
    eng::Platform p = windowedPlatform(o, eng::makeDesktopSystem(), std::move(fonts));
    // The host gets the platform's own clock and system, so it shares them with the world that
    // takes over the platform.
    auto desktop = std::make_unique<eng::DesktopHost>(hostSettings, *p.clock, *p.system, o.saveDir,
                                                      eng::makeLibnotifyPoster("atelier"));
    // Taken before the move empties `desktop`; the pointer is valid only as long as the platform's
    // host lives.
    host = desktop.get();
    p.host = std::move(desktop);
    p.web = o.online ? eng::makeFixedWeb(*o.online) : eng::makeCurlWeb(hostSettings.reachabilityTimeoutSeconds);
    return p;
}

// 0 when these options can open a window; otherwise a line on stderr says
// why and the exit code is returned.
int refuseWindow(const eng::HarnessOptions& o) {
    if (o.renderMode() != "gl") {
        std::cerr << "atelier: a window draws with GL; --render null needs --headless\n";
        return 2;
    }
    if (!o.scriptFile.empty()) {
        std::cerr << "atelier: --script runs headless only (add --headless)\n";
        return 2;
    }
    // Either variable is enough. Code 1 stands for a missing display, while 2 above stands for
    // options that do not fit a window.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::cerr << "atelier: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY).\n"
                     "Run headless instead:  atelier --headless --script FILE   (or --frames N)\n";
        return 1;
    }
    return 0;
}

// The screen size is that of the drawable area, which can differ from the requested window size on
// high-density displays. The cast of the clock count keeps its low 32 bits, the ones that change
// fastest.
eng::WorldOptions worldOptions(const eng::HarnessOptions& o, const eng::SdlApp& app) {
    eng::WorldOptions wo;
    wo.contentDir = o.contentDir;
    wo.saveDir = o.saveDir;
    wo.screenWidth = app.drawableWidth();
    wo.screenHeight = app.drawableHeight();
    // A window plays differently each time unless a seed is given.
    wo.seed = o.seedGiven ? o.seed
                          : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return wo;
}

}  // namespace

int runWindowed(const eng::HarnessOptions& o, const eng::DesktopHostSettings& hostSettings,
                const eng::GameSetup& setup) {
    if (int refused = refuseWindow(o)) return refused;
    eng::SdlAppOptions ao;
    ao.width = o.screenWidth;
    ao.height = o.screenHeight;
    auto app = eng::SdlApp::create(ao);
    if (!app) {
        std::cerr << "atelier: no window could be opened (see above). Without a display, run headless:\n"
                     "  atelier --headless --script FILE   (or --frames N)\n";
        return 1;
    }
    // A save folder that cannot be made is logged by the first save into it.
    std::error_code ec;
    std::filesystem::create_directories(o.saveDir, ec);
    auto fonts = eng::FontLibrary::createDefault(o.contentDir);
    eng::GlRendererOptions ro;
    ro.fonts = fonts;
    // Has to follow the opening of the window, since GL calls need a current context.
    auto renderer = eng::makeGlRenderer(ro);
    if (!renderer) {
        std::cerr << "atelier: the GL renderer could not start (see above)\n";
        return 1;
    }
    eng::DesktopHost* host = nullptr;
    auto platform = desktopPlatform(o, hostSettings, fonts, host);
    platform.renderer = std::move(renderer);
    // Declared after `app` and so destroyed before it: the renderer the world took over goes while
    // the window still exists.
    eng::World world(worldOptions(o, *app), std::move(platform));
    if (setup && !setup(world)) {
        std::cerr << "atelier: the game could not start (see the log above)\n";
        return 2;
    }
    // Made after setup so that its objects join the scene setup has loaded.
    DesktopOverlay overlay(world, *host);
    long frames = 0;
    while (app->pumpEvents(world.input(), &world.keyboard())) {
        world.setScreenSize(app->drawableWidth(), app->drawableHeight());
        // Passed on before each wait, so a rate the game changes while running takes effect on the
        // next frame.
        app->setTargetFrameRate(world.system().targetFrameRate());
        const float dt = app->waitForNextFrame();
        // Ticking before the overlay's update lets the overlay show this frame's host state, not
        // the last one's.
        host->tick(dt);
        overlay.update();
        world.step(dt);
        app->present();
        // With a limit of 3, the third frame is still presented before the loop ends.
        if (o.frames && ++frames >= *o.frames) break;
    }
    return 0;
}

}  // namespace atelier
