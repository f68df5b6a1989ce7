/*
 * Places bitmaps left to right on shelves of the last page and opens another page when that one
 * has no room; earlier pages are not tried again. add() writes only the CPU copy and marks the
 * page dirty, so a new glyph reaches its texture at the next publish(). Pages are only appended,
 * which keeps a slot's page number equal to its texture's index.
 */
#include "engine/text/glyph_atlas.hpp"

#include <algorithm>
#include <string>

namespace eng {

namespace {

// Starts a new shelf when the glyph does not fit on the current one; true
// when the page then has room.
bool fits(int size, int& penX, int& shelfY, int& shelfH, int w, int h) {
    // On a 1024 page, penX 1000 and w 40 overrun the edge, so a shelf at y 0 with height 56 closes
    // and the next starts at y 56.
    if (penX + w > size) {
        shelfY += shelfH;
        penX = 0;
        shelfH = 0;
    }
    return w <= size && shelfY + h <= size;
}

}  // namespace

GlyphAtlas::Page& GlyphAtlas::pageWithRoom(int w, int h) {
    if (!pages_.empty()) {
        Page& p = pages_.back();
        // Tried on copies, so a failed fit leaves the page's own pen and shelf as they were.
        int penX = p.penX, shelfY = p.shelfY, shelfH = p.shelfH;
        if (fits(size_, penX, shelfY, shelfH, w, h)) {
            p.penX = penX; p.shelfY = shelfY; p.shelfH = shelfH;
            return p;
        }
    }
    Page fresh;
    fresh.rgba.assign(static_cast<size_t>(size_) * static_cast<size_t>(size_) * 4, 255);
    for (size_t i = 3; i < fresh.rgba.size(); i += 4) fresh.rgba[i] = 0;   // white, transparent
    pages_.push_back(std::move(fresh));
    return pages_.back();
}

AtlasSlot GlyphAtlas::add(int width, int height, const unsigned char* coverage, int pitch) {
    // Limiting the padded size to the page means a fresh page can take any glyph; an oversized
    // bitmap is cropped by `cw` and `ch` below.
    const int w = std::min(width + 2 * kPadding, size_), h = std::min(height + 2 * kPadding, size_);
    Page& p = pageWithRoom(w, h);
    const int x0 = p.penX + kPadding, y0 = p.shelfY + kPadding;
    const int cw = std::min(width, size_ - x0), ch = std::min(height, size_ - y0);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            p.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(size_) + static_cast<size_t>(x0 + x)) * 4 + 3] =
                coverage[y * pitch + x];
    p.penX += w;
    p.shelfH = std::max(p.shelfH, h);
    p.dirty = true;
    const float s = static_cast<float>(size_);
    AtlasSlot slot;
    slot.page = static_cast<int>(&p - pages_.data());
    slot.u0 = static_cast<float>(x0) / s;
    slot.v0 = static_cast<float>(y0) / s;
    slot.u1 = static_cast<float>(x0 + cw) / s;
    slot.v1 = static_cast<float>(y0 + ch) / s;
    return slot;
}

void GlyphAtlas::publish(std::vector<TexturePtr>& textures) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (i >= textures.size())
            textures.push_back(std::make_shared<Texture>("GlyphAtlas" + std::to_string(i), 0, 0));
        if (!pages_[i].dirty) continue;
        textures[i]->setPixels(size_, size_, pages_[i].rgba);
        pages_[i].dirty = false;
    }
}

}  // namespace eng
