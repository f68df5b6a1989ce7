#include "engine/resources/png.hpp"
#include "engine/resources/jpeg_tables.hpp"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/log.hpp"

// stb's implementations, private to this file (the shared libstb that other
// libraries link keeps its own copy). Only the PNG and JPEG decoders, the
// two picture formats a model file may embed: the others in this copy of
// stb parse outside input with faults of their own (the PNM header's
// numbers overflow, found by fuzzing) and nothing here reads them.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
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

uint32_t chunkLength(const uint8_t* at) {
    return (uint32_t(at[0]) << 24) | (uint32_t(at[1]) << 16) | (uint32_t(at[2]) << 8) | uint32_t(at[3]);
}

bool isEmptyData(const uint8_t* at) { return chunkLength(at) == 0 && std::memcmp(at + 4, "IDAT", 4) == 0; }

// What the decoder must not see in PNG bytes: a chunk whose length runs past
// the end makes it reserve that length (up to 2 GB) before it finds out, and
// an empty first data chunk makes it copy into a buffer it has not made yet.
struct PngChunks {
    bool fit = true;
    bool emptyData = false;
};

PngChunks scanPngChunks(const uint8_t* b, size_t n) {
    PngChunks found;
    for (size_t at = 8; at + 8 <= n; at += 12 + chunkLength(b + at)) {
        if (chunkLength(b + at) > n - at - 8) {
            found.fit = false;
            break;
        }
        found.emptyData = found.emptyData || isEmptyData(b + at);
    }
    return found;
}

// The bytes without their empty data chunks: those carry nothing, so the
// picture is the same.
std::vector<uint8_t> withoutEmptyData(const uint8_t* b, size_t n) {
    std::vector<uint8_t> kept(b, b + 8);
    size_t at = 8;
    for (; at + 8 <= n; at += 12 + chunkLength(b + at)) {
        const size_t end = std::min(n, at + 12 + chunkLength(b + at));
        if (!isEmptyData(b + at)) kept.insert(kept.end(), b + at, b + end);
    }
    if (at < n) kept.insert(kept.end(), b + at, b + n);
    return kept;
}

}  // namespace

bool imageSize(const uint8_t* bytes, size_t size, int& width, int& height) {
    int channels = 0;
    // Reading a JPEG header builds its Huffman tables, so they are checked first.
    return size > 0 && size <= size_t(INT_MAX) && jpegHuffmanTablesFit(bytes, size) &&
           stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels) != 0;
}

TexturePtr decodeImage(const uint8_t* bytes, size_t size, std::string name) {
    if (size == 0 || size > size_t(INT_MAX)) return nullptr;
    std::vector<uint8_t> cleaned;
    if (isPng(bytes, size)) {
        const PngChunks chunks = scanPngChunks(bytes, size);
        if (!chunks.fit) return nullptr;
        if (chunks.emptyData) {
            cleaned = withoutEmptyData(bytes, size);
            bytes = cleaned.data();
            size = cleaned.size();
        }
    }
    int w = 0, h = 0, channels = 0;
    // A header may claim any size; pictures past the largest texture are
    // refused before the decoder reserves their memory.
    if (!imageSize(bytes, size, w, h) || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    std::vector<uint8_t> rgba(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(std::move(name), w, h, std::move(rgba));
}

TexturePtr decodePngLazily(std::vector<uint8_t> bytes, std::string name) {
    int w = 0, h = 0;
    if (!isPng(bytes.data(), bytes.size()) || !scanPngChunks(bytes.data(), bytes.size()).fit ||
        !imageSize(bytes.data(), bytes.size(), w, h) || w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return nullptr;
    auto encoded = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
    return Texture::lazy(name, w, h, [encoded, name]() {
        const TexturePtr decoded = decodeImage(encoded->data(), encoded->size(), name);
        if (!decoded) Log::error("resources: the picture \"" + name + "\" cannot be decoded; it is drawn white");
        std::vector<uint8_t>().swap(*encoded);
        return decoded ? decoded->pixels() : std::vector<uint8_t>();
    });
}

TexturePtr decodePng(const std::vector<uint8_t>& bytes, std::string name) {
    if (!isPng(bytes.data(), bytes.size())) return nullptr;
    return decodeImage(bytes.data(), bytes.size(), std::move(name));
}

}  // namespace eng
