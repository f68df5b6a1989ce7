#include "engine/render/gl/gl_state.hpp"

namespace eng {

namespace {

GLuint makeSampler(GLenum wrap) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
    return s;
}

}  // namespace

void GlState::init() {
    repeat_ = makeSampler(GL_REPEAT);
    clamp_ = makeSampler(GL_CLAMP_TO_EDGE);
}

void GlState::release() {
    if (repeat_) glDeleteSamplers(1, &repeat_);
    if (clamp_) glDeleteSamplers(1, &clamp_);
    repeat_ = clamp_ = 0;
}

void GlState::beginFrame() {
    program_ = 0;
    textures_[0] = textures_[1] = 0;
    samplersBound_[0] = samplersBound_[1] = 0;
    blending_ = -1;
    stats_ = RenderStats{};
    glUseProgram(0);
}

void GlState::useProgram(GLuint program) {
    if (program == program_) return;
    glUseProgram(program);
    program_ = program;
}

void GlState::bindTexture(int unit, GLuint texture, bool repeat) {
    const GLuint sampler = repeat ? repeat_ : clamp_;
    if (textures_[unit] != texture) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        textures_[unit] = texture;
        ++stats_.textureBinds;
    }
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
    stats_.triangles += indexCount / 3;
}

}  // namespace eng
