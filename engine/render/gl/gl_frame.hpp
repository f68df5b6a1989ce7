#pragma once
// The renderer's own frame: a multisampled colour + depth target (or a plain
// one without MSAA) resolved into an RGBA8 target that read-back uses and
// that is copied to the default frame buffer for the window.
#include <cstdint>
#include <vector>

#include "engine/render/gl/gl_api.hpp"

namespace eng {

class GlFrame {
public:
    GlFrame() = default;
    ~GlFrame();
    GlFrame(const GlFrame&) = delete;   // owns GL names
    GlFrame& operator=(const GlFrame&) = delete;
    // Makes (or remakes, on a size change) the targets; false when GL refuses.
    bool prepare(int width, int height, int samples);
    void bindForDrawing() const;
    // Resolves the samples into the read-back target.
    void resolve() const;
    void copyToScreen() const;
    // Rectangle with its lower-left corner at (x, y), origin bottom-left,
    // clipped to the frame; rows top-down.
    bool read(int x, int y, int width, int height, std::vector<uint8_t>& rgba) const;
    bool ready() const { return resolved_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void release();
    int width_ = 0, height_ = 0, samples_ = 0;
    GLuint drawFbo_ = 0, colorMs_ = 0, depth_ = 0;   // drawFbo_ == resolved_ without MSAA
    GLuint resolved_ = 0, colorResolved_ = 0;
};

}  // namespace eng
