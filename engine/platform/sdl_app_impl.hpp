#pragma once
// SdlApp's private state, shared by its two source files (window and events).
#include <SDL.h>

#include <cstdint>

#include "engine/platform/sdl_app.hpp"
#include "engine/platform/sdl_touches.hpp"

namespace eng {

struct SdlApp::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    TouchTracker touches;
    bool textInputOn = false;
    unsigned pressedThisPump = 0;   // bit per mouse button: went down in this pump
    unsigned releaseNextPump = 0;   // bit per mouse button: its release waits a frame
    uint64_t lastFrame = 0;    // performance counter at the previous waitForNextFrame
    uint64_t deadline = 0;     // when the next frame is due

    ~Impl();
};

}  // namespace eng
