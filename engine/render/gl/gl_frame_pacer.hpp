#pragma once
// Keeps at most one frame queued in the GL driver. Offscreen GL never swaps,
// so nothing else makes the CPU wait for the GPU: a software rasteriser would
// queue frame after frame (each with its own copies of the changed buffers)
// while the game runs ahead. endFrame() waits for the previous frame's
// commands to finish, then fences this frame's, so the CPU builds frame N+1
// while the GPU draws frame N.
#include "engine/render/gl/gl_api.hpp"

namespace eng {

class GlFramePacer {
public:
    GlFramePacer() = default;
    ~GlFramePacer();
    GlFramePacer(const GlFramePacer&) = delete;   // owns a GL fence
    GlFramePacer& operator=(const GlFramePacer&) = delete;

    // Call after the frame's last command. False when the previous frame did
    // not finish within kMaxWaitNs (logged once; the frame goes on).
    bool endFrame();
    bool fenced() const { return fence_ != nullptr; }

    static constexpr GLuint64 kMaxWaitNs = 2'000'000'000;

private:
    GLsync fence_ = nullptr;
    bool loggedTimeout_ = false;
};

}  // namespace eng
