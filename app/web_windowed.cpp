// The game in a browser page: the canvas through SDL, the GL renderer on
// WebGL2, the browser's clock, system, cameras, web and content fetcher, the desktop's
// service answers with the browser's photo sharing, one frame per
// requestAnimationFrame. The page (app/web/) sets the folders.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>

#include "app/desktop_overlay.hpp"
#include "app/windowed_platform.hpp"
#include "app/windowed.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/harness/state_dump.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/platform/desktop_host.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web.hpp"
#include "engine/platform/web_browser.hpp"
#include "engine/platform/web_host.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/world/world.hpp"

namespace atelier {
namespace {

// Everything the page's frames use; made once, kept for the page's life.
struct Page {
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<eng::World> world;
    eng::WebHost* host = nullptr;
    std::unique_ptr<DesktopOverlay> overlay;
    bool hidden = false;
};

eng::Platform browserPlatform(const eng::HarnessOptions& o, const eng::DesktopHostSettings& hostSettings,
                              std::shared_ptr<eng::FontLibrary> fonts, eng::WebHost*& host) {
    eng::Platform p = windowedPlatform(o, eng::makeBrowserSystem(), std::move(fonts));
    auto web = std::make_unique<eng::WebHost>(std::make_unique<eng::DesktopHost>(
        hostSettings, *p.clock, *p.system, o.saveDir, eng::makeLibnotifyPoster("atelier")));
    host = web.get();
    p.host = std::move(web);
    p.web = o.online ? eng::makeFixedWeb(*o.online) : eng::makeCurlWeb();
    return p;
}

// One browser frame. A hidden page pauses the game (and its saves are
// written back); frames keep their pace when it shows again.
bool frame(Page& page, float dt) {
    eng::World& world = *page.world;
    const bool hidden = eng::pageHidden();
    if (hidden != page.hidden) {
        page.hidden = hidden;
        if (hidden) world.pause(), eng::syncSaveFolder();
        else world.resume();
    }
    if (!page.app->pumpEvents(world.input(), &world.keyboard())) return false;
    world.setScreenSize(page.app->drawableWidth(), page.app->drawableHeight());
    page.host->tick(dt);
    page.overlay->update();
    world.step(dt);
    page.app->present();
    return true;
}

Page* thePage = nullptr;   // for the page's state query below

}  // namespace

// The harness's state dump of the running game as JSON, for the browser
// tests and for looking in from the console:
//   JSON.parse(Module.UTF8ToString(Module._atelier_state_dump()))
// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* atelier_state_dump() {
    static std::string text;
    text = thePage && thePage->world ? eng::stateDump(*thePage->world).dump() : "null";
    return text.c_str();
}

int runWindowed(const eng::HarnessOptions& o, const eng::DesktopHostSettings& hostSettings,
                const eng::GameSetup& setup) {
    auto* page = new Page;   // lives as long as the page
    thePage = page;
    const eng::CanvasSize canvas = eng::windowCanvasSize();
    eng::SdlAppOptions ao;
    ao.width = static_cast<int>(canvas.width / canvas.pixelRatio);
    ao.height = static_cast<int>(canvas.height / canvas.pixelRatio);
    page->app = eng::SdlApp::create(ao);
    if (!page->app) {
        std::cerr << "atelier: no WebGL2 context on this page (see above)\n";
        return 1;
    }
    auto fonts = eng::FontLibrary::createDefault(o.contentDir);
    eng::GlRendererOptions ro;
    ro.fonts = fonts;
    auto renderer = eng::makeGlRenderer(ro);
    if (!renderer) {
        std::cerr << "atelier: the GL renderer could not start (see above)\n";
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(o.saveDir, ec);
    auto platform = browserPlatform(o, hostSettings, fonts, page->host);
    platform.renderer = std::move(renderer);
    eng::WorldOptions wo;
    wo.contentDir = o.contentDir;
    wo.saveDir = o.saveDir;
    wo.screenWidth = page->app->drawableWidth();
    wo.screenHeight = page->app->drawableHeight();
    wo.seed = o.seed;
    page->world = std::make_unique<eng::World>(wo, std::move(platform));
    page->world->resources().setFetcher(eng::makeBrowserContent());
    if (setup && !setup(*page->world)) {
        std::cerr << "atelier: the game could not start (see the log above)\n";
        return 2;
    }
    page->overlay = std::make_unique<DesktopOverlay>(*page->world, page->host->desktop());
    std::cout << "atelier: playing" << std::endl;
    eng::runBrowserLoop([page](float dt) { return frame(*page, dt); });
    return 0;
}

}  // namespace atelier
