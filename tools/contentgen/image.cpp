/*
 * Implements the float picture operations and their PNG input and output. Pixels hold straight
 * alpha, so the averaging and blending code weights colour by alpha first and divides it out again
 * at the end. Conversion to and from 8-bit values happens only when a file is read or written.
 */
#include "tools/contentgen/image.hpp"

#include <cmath>
#include <cstdint>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace cg {

glm::vec4 Image::sample(glm::vec2 uv) const {
    // Pixel centres lie at half steps. With w = 4 and uv.x = 0, fx is -0.5, so columns 3 and 0 are
    // mixed equally across the seam.
    const float fx = uv.x * w - 0.5f, fy = uv.y * h - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    // The remainder of a negative number is negative in C++, so n is added before the second one:
    // -1 with n = 4 gives 3.
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const int x0 = wrap(int(x0f), w), x1 = wrap(int(x0f) + 1, w);
    const int y0 = wrap(int(y0f), h), y1 = wrap(int(y0f) + 1, h);
    const glm::vec4 a = glm::mix(at(x0, y0), at(x1, y0), tx);
    const glm::vec4 b = glm::mix(at(x0, y1), at(x1, y1), tx);
    return glm::mix(a, b, ty);
}

Image Image::downsample(int f) const {
    // Integer division drops leftover columns and rows on the right and bottom when the size is
    // not a multiple of f.
    Image out(w / f, h / f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            // Average premultiplied colour so transparent edges do not darken.
            glm::vec4 s(0);
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const glm::vec4 p = at(x * f + i, y * f + j);
                    s += glm::vec4(glm::vec3(p) * p.a, p.a);
                }
            s /= float(f * f);
            out.at(x, y) = s.a > 1e-6f ? glm::vec4(glm::vec3(s) / s.a, s.a) : glm::vec4(0);
        }
    return out;
}

void Image::blendOver(const Image& top, int ox, int oy) {
    for (int y = 0; y < top.h; ++y)
        for (int x = 0; x < top.w; ++x) {
            const int X = ox + x, Y = oy + y;
            if (X < 0 || Y < 0 || X >= w || Y >= h) continue;
            const glm::vec4 s = top.at(x, y);
            glm::vec4& d = at(X, Y);
            // Coverage of both layers: half-opaque over opaque gives 0.5 + 1 * 0.5 = 1, with the
            // colours mixed half and half. The division below is skipped where nothing covers the
            // pixel.
            const float a = s.a + d.a * (1 - s.a);
            const glm::vec3 c = a > 1e-6f ? (glm::vec3(s) * s.a + glm::vec3(d) * d.a * (1 - s.a)) / a : glm::vec3(0);
            d = glm::vec4(c, a);
        }
}

bool readPng(const std::string& path, Image& img) {
    int w = 0, h = 0, n = 0;
    // The final 4 makes the loader expand any channel count to RGBA. On failure img is left
    // untouched.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    img = Image(w, h);
    for (size_t i = 0; i < img.px.size(); ++i)
        img.px[i] = glm::vec4(data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]) / 255.f;
    stbi_image_free(data);
    return true;
}

bool writePng(const Image& img, const std::string& path) {
    std::vector<uint8_t> bytes(size_t(img.w) * img.h * 4);
    for (size_t i = 0; i < img.px.size(); ++i)
        for (int c = 0; c < 4; ++c)
            bytes[i * 4 + c] = uint8_t(std::lround(glm::clamp(img.px[i][c], 0.f, 1.f) * 255.f));
    return stbi_write_png(path.c_str(), img.w, img.h, 4, bytes.data(), img.w * 4) != 0;
}

}  // namespace cg
