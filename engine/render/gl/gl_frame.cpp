/*
 * Manages an off-screen frame that is drawn into, optionally multisampled, and then shown or read
 * back. The order of use is prepare(), bindForDrawing(), the drawing, resolve(), then
 * copyToScreen() or read(), both of which take their pixels from the resolved framebuffer. Without
 * multisampling that is the very framebuffer drawn into, and resolve() has nothing to do.
 * Everything, the destructor included, needs the GL context to be current.
 */
#include "engine/render/gl/gl_frame.hpp"

#include <algorithm>

namespace eng {

namespace {

GLuint renderbuffer(GLenum format, int samples, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 1) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    return rb;
}

// Leaves the new framebuffer bound; a depth of 0 means no depth or stencil attachment.
GLuint framebuffer(GLuint color, GLuint depth) {
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    return fb;
}

bool complete(GLuint fb) {
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

GlFrame::~GlFrame() { release(); }

void GlFrame::release() {
    // Without multisampling both names are the same framebuffer, which must be deleted only once.
    if (drawFbo_ && drawFbo_ != resolved_) glDeleteFramebuffers(1, &drawFbo_);
    if (resolved_) glDeleteFramebuffers(1, &resolved_);
    for (GLuint* rb : {&colorMs_, &depth_, &colorResolved_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    drawFbo_ = colorMs_ = depth_ = resolved_ = colorResolved_ = 0;
}

bool GlFrame::prepare(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below, so asking for 8 samples where the driver allows 4
    // matches the stored 4 and rebuilds nothing.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples < 2) samples = 0;
    if (ready() && width == width_ && height == height_ && samples == samples_) return true;
    release();
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    samples_ = samples;
    colorResolved_ = renderbuffer(GL_RGBA8, 0, width_, height_);
    // Must have as many samples as the colour buffer it is drawn with, or the framebuffer is
    // incomplete.
    depth_ = renderbuffer(GL_DEPTH24_STENCIL8, samples_, width_, height_);
    if (samples_) {
        // Needs no depth, as resolve() copies colour only.
        resolved_ = framebuffer(colorResolved_, 0);
        colorMs_ = renderbuffer(GL_RGBA8, samples_, width_, height_);
        drawFbo_ = framebuffer(colorMs_, depth_);
    } else {
        resolved_ = drawFbo_ = framebuffer(colorResolved_, depth_);
    }
    const bool ok = complete(resolved_) && complete(drawFbo_);
    // A failed setup keeps no GL objects.
    if (!ok) release();
    return ok;
}

void GlFrame::bindForDrawing() const { glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_); }

void GlFrame::resolve() const {
    if (drawFbo_ == resolved_) return;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);   // blits obey the mask too
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    // Averaging samples requires equal source and target rectangles. The draw binding stays on the
    // resolved framebuffer, so further drawing needs bindForDrawing() first.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void GlFrame::copyToScreen() const {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);   // blits obey the mask too
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Here y counts from the bottom, as in GL, but rgba receives the top row first. On failure rgba is
// left empty.
bool GlFrame::read(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const {
    rgba.clear();
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Clips the rectangle to the frame: x = -10 with width 50 yields 40 columns, so the result can
    // be smaller than asked for.
    const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
    if (!ready() || x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    // Keeps rows tightly packed: under an alignment of 8, a row of 3 pixels (12 bytes) would take
    // 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(w) * 4;
    rgba.resize(bottomUp.size());
    // Reverses the rows: with h = 3, output row 0 comes from row 2.
    for (int r = 0; r < h; ++r)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - r) * row), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * row));
    return true;
}

}  // namespace eng
