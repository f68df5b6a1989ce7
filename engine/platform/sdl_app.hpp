#pragma once
// The desktop window (or SDL's offscreen driver headless) with a current
// OpenGL ES 3.0 context, the event pump and frame pacing.
//
//   eng::useHeadlessDrivers();                        // headless runs only
//   auto app = eng::SdlApp::create({.headless = true});
//   auto renderer = eng::makeGlRenderer({...});       // needs the context
//   while (app->pumpEvents(input, &keyboard)) {
//       world.setScreenSize(app->drawableWidth(), app->drawableHeight());
//       world.step(app->waitForNextFrame());
//       app->present();
//   }
//
// Events become eng::InputState: mouse button 0/1/2 (left/right/middle),
// the pointer in drawable pixels with the origin at the bottom left (a click
// pressed and released between two frames is released a frame later); touches
// as touches (finger ids 0, 1, … in order of arrival, phases per frame);
// keys with their ASCII codes (Escape 27, Backspace 8, Return 13); the wheel.
// SDL text input goes to the open keyboard session (Backspace, Return
// finishes). F11 toggles full screen; closing the window quits.
// Multisampling lives in the GL renderer's own frame buffer, so the window
// and the offscreen context give the same pixels.
#include <cstdint>
#include <memory>
#include <string>

union SDL_Event;

namespace eng {

class InputState;
class Keyboard;

struct SdlAppOptions {
    bool headless = false;     // SDL's offscreen driver: a real GL context, no window shown
    int width = 1280;
    int height = 720;
    std::string title = "Atelier";
    bool vsync = true;         // windowed only; pacing holds the target rate either way
    int targetFps = 60;
};

// Sets SDL_VIDEODRIVER=offscreen, SDL_AUDIODRIVER=dummy and
// MESA_SHADER_CACHE_DISABLE=true unless they are already set.
void useHeadlessDrivers();

class SdlApp {
public:
    // nullptr when there is no display or no GLES 3 context; one error line in
    // the engine log says why (and, with no display, how to run headless).
    static std::unique_ptr<SdlApp> create(const SdlAppOptions& options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Drains pending events into `input` (and `keyboard`, when given). False
    // once the window was closed or the app was asked to quit.
    bool pumpEvents(InputState& input, Keyboard* keyboard);
    // Shows the frame drawn into the default frame buffer.
    void present();
    // Sleeps so that frames come at the target rate; returns the seconds
    // since the previous call (clamped to 0.1, 1/targetFps the first time).
    float waitForNextFrame();
    void setTargetFrameRate(int fps);
    int targetFrameRate() const { return targetFps_; }

    // The drawing surface in pixels (larger than the window on high-DPI screens).
    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    bool headless() const { return headless_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // "GLES 3.2 Mesa …", for logs.
    std::string glVersion() const;

private:
    struct Impl;
    explicit SdlApp(std::unique_ptr<Impl> impl);
    void refreshDrawableSize();
    void handleEvent(const SDL_Event& e, InputState& input, Keyboard* keyboard);

    std::unique_ptr<Impl> impl_;
    int drawableW_ = 0, drawableH_ = 0;
    int targetFps_ = 60;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
};

}  // namespace eng
