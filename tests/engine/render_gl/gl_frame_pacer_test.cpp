// The frame pacer: after a frame ends, the frame before it has been drawn.
#include "engine/render/gl/gl_frame_pacer.hpp"

#include "engine/render/gl/gl_frame.hpp"
#include "gl_fixture.hpp"

namespace gltest {
namespace {

class GlPacer : public GlTest {};

// A frame's worth of work: clears and resolves of a multisampled frame.
void heavyFrame(eng::GlFrame& frame) {
    frame.bindForDrawing();
    glViewport(0, 0, frame.width(), frame.height());
    for (int i = 0; i < 8; ++i) {
        glClearColor(static_cast<float>(i % 2), 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        frame.resolve();
    }
}

bool signalled(GLsync s) {
    GLint status = 0;
    glGetSynciv(s, GL_SYNC_STATUS, 1, nullptr, &status);
    return status == GL_SIGNALED;
}

TEST_F(GlPacer, EndingAFrameWaitsForThePreviousOne) {
    eng::GlFrame frame;
    ASSERT_TRUE(frame.prepare(1280, 720, 4));
    eng::GlFramePacer pacer;
    EXPECT_FALSE(pacer.fenced());
    for (int n = 0; n < 2; ++n) {
        heavyFrame(frame);
        GLsync mark = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);   // this frame's last command so far
        EXPECT_TRUE(pacer.endFrame());
        EXPECT_TRUE(pacer.fenced());
        heavyFrame(frame);   // the next frame's work is queued behind it
        EXPECT_TRUE(pacer.endFrame());
        EXPECT_TRUE(signalled(mark)) << "frame " << n << " was still queued after the next one ended";
        glDeleteSync(mark);
    }
    glFinish();
}

}  // namespace
}  // namespace gltest
