#pragma once
// GL state the renderer changes often, kept here so that redundant calls are
// skipped and the frame's statistics count what really reached GL.
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

class GlState {
public:
    void beginFrame();                 // forgets cached bindings, zeroes the counts
    void useProgram(GLuint program);
    // Binds `texture` on `unit` (0 or 1) with a repeating or clamped sampler,
    // trilinear; `magnifiedOnly` when no pixel of the draw takes more than one
    // texel: a sampler with no mip levels then gives the same pixels (the
    // magnification filter applies wherever level 0 is sampled), and software
    // rasterisers draw pictures with no mip levels on a much cheaper path.
    void bindTexture(int unit, GLuint texture, bool repeat, bool magnifiedOnly = false);
    void setBlending(bool on);         // straight alpha
    void drawTriangles(GLsizei indexCount, const void* offset);   // uint32 indices of the bound VAO

    void init();                       // makes the two samplers; needs the context
    void release();
    RenderStats stats() const { return stats_; }

private:
    GLuint program_ = 0;
    GLuint textures_[2] = {0, 0};
    GLuint samplersBound_[2] = {0, 0};
    GLuint samplers_[2][2] = {{0, 0}, {0, 0}};   // [repeat][magnifiedOnly]
    int blending_ = -1;
    RenderStats stats_;
};

}  // namespace eng
