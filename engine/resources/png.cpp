#include "engine/resources/png.hpp"

#include <climits>
#include <cstring>

// stb's implementations, private to this file (the shared libstb that other
// libraries link keeps its own copy).
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

bool isPng(const uint8_t* bytes, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(bytes, signature, 8) == 0;
}

}  // namespace

bool encodePng(const Texture& texture, std::vector<uint8_t>& out, bool forceOpaque) {
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0 || texture.pixels().size() != size_t(w) * size_t(h) * 4) return false;
    if (size_t(w) * 4 > size_t(INT_MAX)) return false;
    out.clear();
    if (!forceOpaque)
        return stbi_write_png_to_func(&appendBytes, &out, w, h, 4, texture.pixels().data(), w * 4) != 0;
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    const uint8_t* src = texture.pixels().data();
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) std::memcpy(&rgb[i * 3], &src[i * 4], 3);
    return stbi_write_png_to_func(&appendBytes, &out, w, h, 3, rgb.data(), w * 3) != 0;
}

namespace {

// A PNG chunk whose length runs past the end of the bytes makes the decoder
// reserve that length (up to 2 GB) before it finds out: refused first.
bool pngChunksFit(const uint8_t* b, size_t n) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 8 || std::memcmp(b, signature, 8) != 0) return true;   // not a PNG: the decoder's own checks
    for (size_t at = 8; at + 8 <= n;) {
        const size_t length = (size_t(b[at]) << 24) | (size_t(b[at + 1]) << 16) | (size_t(b[at + 2]) << 8) | b[at + 3];
        if (length > n - at - 8) return false;
        at += 12 + length;
    }
    return true;
}

}  // namespace

TexturePtr decodeImage(const uint8_t* bytes, size_t size, std::string name) {
    if (size == 0 || size > size_t(INT_MAX) || !pngChunksFit(bytes, size)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // A header may claim any size; pictures past the largest texture are
    // refused before the decoder reserves their memory.
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0 ||
        w > kMaxImageSide || h > kMaxImageSide)
        return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    std::vector<uint8_t> rgba(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(std::move(name), w, h, std::move(rgba));
}

TexturePtr decodePng(const std::vector<uint8_t>& bytes, std::string name) {
    if (!isPng(bytes.data(), bytes.size())) return nullptr;
    return decodeImage(bytes.data(), bytes.size(), std::move(name));
}

}  // namespace eng
