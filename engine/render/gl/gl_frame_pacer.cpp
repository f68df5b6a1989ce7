#include "engine/render/gl/gl_frame_pacer.hpp"

#include "engine/core/log.hpp"

namespace eng {

GlFramePacer::~GlFramePacer() {
    if (fence_) glDeleteSync(fence_);
}

bool GlFramePacer::endFrame() {
#ifdef __EMSCRIPTEN__
    // A page's frames are paced by the browser, and WebGL allows no waiting on a fence.
    return true;
#endif
    bool finished = true;
    if (fence_) {
        const GLenum r = glClientWaitSync(fence_, GL_SYNC_FLUSH_COMMANDS_BIT, kMaxWaitNs);
        finished = r == GL_ALREADY_SIGNALED || r == GL_CONDITION_SATISFIED;
        if (!finished && !loggedTimeout_) {
            Log::warning("render: the previous frame had not finished after 2 s; frames are no longer held back for it");
            loggedTimeout_ = true;
        }
        glDeleteSync(fence_);
    }
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();   // the GPU starts on this frame now, while the CPU builds the next
    return finished;
}

}  // namespace eng
