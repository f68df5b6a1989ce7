/*
 * Drives the game's frame callback from the browser's animation frames and sizes the canvas to the
 * window. runBrowserLoop() allocates a Loop and returns; step() then owns it, passes the elapsed
 * seconds to the callback, and frees it once the callback returns false.
 */
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/web_browser.hpp"

namespace eng {
namespace {

constexpr float kMaxFrameStep = 0.1f;

struct Loop {
    std::function<bool(float)> frame;
    double last = 0;
};

void step(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const double now = emscripten_get_now();
    // The first frame has no earlier time to measure from and gets 1/60 s; a 3 s gap, as after a
    // hidden tab, is cut to 0.1 s.
    const float dt = loop->last == 0 ? 1.0f / 60.0f
                                     : std::min(static_cast<float>((now - loop->last) / 1000.0), kMaxFrameStep);
    loop->last = now;
    if (!loop->frame(dt)) {
        emscripten_cancel_main_loop();
        delete loop;
    }
}

}  // namespace

void runBrowserLoop(std::function<bool(float dt)> frame) {
    // The loop lives until it ends; main() returns to the browser at once.
    emscripten_set_main_loop_arg(&step, new Loop{std::move(frame)}, 0, false);
}

bool pageHidden() {
    return EM_ASM_INT({ return (typeof document !== 'undefined' && document.hidden) ? 1 : 0; }) != 0;
}

void syncSaveFolder() {
    EM_ASM({ if (Module.atelierSyncSaves) Module.atelierSyncSaves(); });
}

CanvasSize windowCanvasSize() {
    CanvasSize s;
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    s.pixelRatio = emscripten_get_device_pixel_ratio();
    if (s.pixelRatio <= 0) s.pixelRatio = 1;
    const int innerW = EM_ASM_INT({ return window.innerWidth; });
    const int innerH = EM_ASM_INT({ return window.innerHeight; });
    // Window size is in CSS pixels: 800 wide at ratio 1.5 gives 1200 canvas pixels. The minimum of
    // 1 avoids an empty canvas.
    s.width = std::max(1, static_cast<int>(std::lround(innerW * s.pixelRatio)));
    s.height = std::max(1, static_cast<int>(std::lround(innerH * s.pixelRatio)));
    return s;
}

void fitCanvas(const CanvasSize& size) {
    emscripten_set_canvas_element_size("#canvas", size.width, size.height);
    // Dividing by the ratio brings 1200 canvas pixels back to 800 CSS pixels.
    emscripten_set_element_css_size("#canvas", size.width / size.pixelRatio, size.height / size.pixelRatio);
}

}  // namespace eng
