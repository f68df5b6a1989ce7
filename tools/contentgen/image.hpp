#pragma once
// RGBA float pictures (0..1, straight alpha), bilinear wrapped sampling, and
// PNG writing.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace cg {

struct Image {
    int w = 0, h = 0;
    std::vector<glm::vec4> px;

    Image() = default;
    Image(int width, int height, glm::vec4 fill = glm::vec4(0)) : w(width), h(height), px(size_t(width) * height, fill) {}
    glm::vec4& at(int x, int y) { return px[size_t(y) * w + x]; }
    const glm::vec4& at(int x, int y) const { return px[size_t(y) * w + x]; }
    // Bilinear, wrapping at the edges (tiling textures); uv (0, 0) is the top left.
    glm::vec4 sample(glm::vec2 uv) const;
    // Box-filtered reduction by an integer factor.
    Image downsample(int factor) const;
    // `top` over this picture at (x, y), alpha blended.
    void blendOver(const Image& top, int x, int y);
};

// Reads a PNG (any channel count) as RGBA. False when it cannot be read.
bool readPng(const std::string& path, Image& img);

// 8-bit RGBA PNG. False when the file could not be written.
bool writePng(const Image& img, const std::string& path);

}  // namespace cg
