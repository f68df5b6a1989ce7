#pragma once
// Packs glyph bitmaps into square pages, shelf by shelf, with a transparent
// border around each so that filtering never bleeds a neighbour in. Pages
// are kept on the CPU and copied into their textures by publish().
#include <cstdint>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng {

struct AtlasSlot {
    int page = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;   // v from the top
};

class GlyphAtlas {
public:
    static constexpr int kPadding = 4;   // enough for the smaller mip levels

    explicit GlyphAtlas(int pageSize) : size_(pageSize) {}
    // Copies a coverage bitmap (one byte a pixel, `pitch` bytes a row) in.
    AtlasSlot add(int width, int height, const unsigned char* coverage, int pitch);
    // Brings `textures` up to date: one texture per page, changed pages re-set.
    void publish(std::vector<TexturePtr>& textures);
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        std::vector<uint8_t> rgba;
        int shelfY = 0, shelfH = 0, penX = 0;
        bool dirty = true;
    };
    Page& pageWithRoom(int w, int h);
    int size_;
    std::vector<Page> pages_;
};

}  // namespace eng
