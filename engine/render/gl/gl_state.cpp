/*
 * Remembers the program, the texture and sampler on two units and the blend mode, and calls GL
 * when a wanted value differs from the remembered one. init() makes the samplers that
 * bindTexture() chooses from, so it has to run first. beginFrame() drops what was remembered, so
 * bindings changed elsewhere between frames are set afresh.
 */
#include "engine/render/gl/gl_state.hpp"

namespace eng {

namespace {

GLuint makeSampler(GLenum wrap, GLenum minFilter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    return s;
}

}  // namespace

void GlState::init() {
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int flat = 0; flat < 2; ++flat)
            samplers_[repeat][flat] = makeSampler(repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE,
                                                  flat ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
}

void GlState::release() {
    for (auto& row : samplers_)
        for (GLuint& s : row)
            if (s) glDeleteSamplers(1, &s);
    samplers_[0][0] = samplers_[0][1] = samplers_[1][0] = samplers_[1][1] = 0;
}

void GlState::beginFrame() {
    program_ = 0;
    textures_[0] = textures_[1] = 0;
    samplersBound_[0] = samplersBound_[1] = 0;
    // Neither 0 nor 1, so the frame's first setBlending() reaches GL whichever mode it asks for.
    blending_ = -1;
    stats_ = RenderStats{};
    glUseProgram(0);
}

void GlState::useProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void GlState::bindTexture(int unit, GLuint texture, bool repeat, bool magnifiedOnly) {
    const GLuint sampler = samplers_[repeat ? 1 : 0][magnifiedOnly ? 1 : 0];
    if (textures_[unit] != texture) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        textures_[unit] = texture;
        ++stats_.textureBinds;
    }
    // Tested apart from the texture, since one picture can be drawn repeating and then clamped on
    // the same unit.
    if (samplersBound_[unit] != sampler) {
        glBindSampler(static_cast<GLuint>(unit), sampler);
        samplersBound_[unit] = sampler;
    }
}

void GlState::setBlending(bool on) {
    if (blending_ == static_cast<int>(on)) return;
    if (on) {
        glEnable(GL_BLEND);
        // Straight alpha; the frame's alpha is masked off (see GlRenderer::render).
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // With depth writes off, a transparent surface cannot hide what is drawn after it.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    blending_ = on;
}

void GlState::drawTriangles(GLsizei indexCount, const void* offset) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, offset);
    ++stats_.drawCalls;
    // Three indices make a triangle: 36 indices add 12.
    stats_.triangles += indexCount / 3;
}

}  // namespace eng
