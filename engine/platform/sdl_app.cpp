#include "engine/platform/sdl_app.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/leak_check_pause.hpp"
#include "engine/platform/sdl_app_impl.hpp"

namespace eng {

namespace {

// A long stall (a dragged window, a debugger) counts as this much game time.
constexpr float kMaxFrameStep = 0.1f;

void setIfUnset(const char* name, const char* value) { setenv(name, value, /*overwrite=*/0); }

void setContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool initVideo(bool headless) {
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");   // the mouse is never a touch
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");   // the first touch is also the pointer
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    std::string why = SDL_GetError();
    if (headless)
        Log::error("window: SDL's offscreen video driver failed to start (" + why + "); no GL pixels");
    else
        Log::error("window: no display to open a window on (" + why +
                   "); run `atelier --headless` (add `--render gl` for pixels) or start it under xvfb-run");
    return false;
}

// Mesa sets up what it keeps for the process at the first command that goes
// through its rasteriser (a clear of part of a frame, a blit), wherever the
// first frame happens to do one. Under the leak check one is done here,
// inside the window's pause: a one-pixel scissored clear of the new window.
void setUpDriverNow() {
    using Flag = void (*)(unsigned int);
    using Box = void (*)(int, int, int, int);
    using Finish = void (*)();
    auto enable = reinterpret_cast<Flag>(SDL_GL_GetProcAddress("glEnable"));
    auto disable = reinterpret_cast<Flag>(SDL_GL_GetProcAddress("glDisable"));
    auto scissor = reinterpret_cast<Box>(SDL_GL_GetProcAddress("glScissor"));
    auto clear = reinterpret_cast<Flag>(SDL_GL_GetProcAddress("glClear"));
    auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    if (!enable || !disable || !scissor || !clear || !finish) return;
    const unsigned int scissorTest = 0x0C11, colourBuffer = 0x00004000;
    enable(scissorTest);
    scissor(0, 0, 1, 1);
    clear(colourBuffer);
    disable(scissorTest);
    finish();
}

}  // namespace

void useHeadlessDrivers() {
    setIfUnset("SDL_VIDEODRIVER", "offscreen");
    setIfUnset("SDL_AUDIODRIVER", "dummy");
    setIfUnset("MESA_SHADER_CACHE_DISABLE", "true");
}

SdlApp::Impl::~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlApp::SdlApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlApp::~SdlApp() = default;

std::unique_ptr<SdlApp> SdlApp::create(const SdlAppOptions& options) {
    if (!initVideo(options.headless)) return nullptr;
    auto impl = std::make_unique<Impl>();
    setContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    {
        // The GL driver's one-time set-up, kept by Mesa for the process.
        LeakCheckPause driverSetUp;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
        impl->context = impl->window ? SDL_GL_CreateContext(impl->window) : nullptr;
        if (kLeakCheck && impl->context) setUpDriverNow();
    }
    if (!impl->window) {
        Log::error(std::string("window: cannot create the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (!impl->context) {
        Log::error(std::string("window: no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.headless || !options.vsync ? 0 : 1);
    SDL_StopTextInput();   // on only while a keyboard session is open (see pumpEvents)

    std::unique_ptr<SdlApp> app(new SdlApp(std::move(impl)));
    app->headless_ = options.headless;
    app->setTargetFrameRate(options.targetFps);
    app->refreshDrawableSize();
    return app;
}

void SdlApp::refreshDrawableSize() {
    SDL_GL_GetDrawableSize(impl_->window, &drawableW_, &drawableH_);
    if (drawableW_ <= 0 || drawableH_ <= 0) SDL_GetWindowSize(impl_->window, &drawableW_, &drawableH_);
}

void SdlApp::present() { SDL_GL_SwapWindow(impl_->window); }

void SdlApp::setTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }

float SdlApp::waitForNextFrame() {
    const uint64_t freq = SDL_GetPerformanceFrequency();
    const uint64_t period = freq / static_cast<uint64_t>(targetFps_);
    uint64_t now = SDL_GetPerformanceCounter();
    if (impl_->lastFrame == 0) {
        impl_->lastFrame = now;
        impl_->deadline = now + period;
        return 1.0f / static_cast<float>(targetFps_);
    }
    if (now < impl_->deadline) {
        SDL_Delay(static_cast<Uint32>((impl_->deadline - now) * 1000 / freq));
        while ((now = SDL_GetPerformanceCounter()) < impl_->deadline) {
        }
    }
    // Late frames do not try to catch up: the next one is due a period from now.
    impl_->deadline = std::max(impl_->deadline + period, now + period / 2);
    float dt = static_cast<float>(now - impl_->lastFrame) / static_cast<float>(freq);
    impl_->lastFrame = now;
    return std::min(dt, kMaxFrameStep);
}

void SdlApp::setFullscreen(bool on) {
    if (headless_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("window: full screen switch failed (") + SDL_GetError() + ")");
        return;
    }
    fullscreen_ = on;
    refreshDrawableSize();
}

std::string SdlApp::glVersion() const {
    using GetString = const unsigned char* (*)(unsigned int);
    auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kVersion = 0x1F02;   // GL_VERSION
    const unsigned char* s = fn ? fn(kVersion) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "unknown";
}

}  // namespace eng
