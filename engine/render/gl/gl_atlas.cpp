/*
 * Packs textures into shared pages and tracks which of them are still alive. place() finds or
 * creates an entry, allocate() reserves a cell, upload() fills it and marks the page dirty, and
 * page() rebuilds the mip levels before handing out the GL name. Call place() for the pictures of
 * a draw before page(), or their mips are stale. Each page's `living` counts its entries that are
 * not excluded, and purge() relies on it to restart a page. The GL context must be current for
 * uploads and destruction.
 */
#include "engine/render/gl/gl_atlas.hpp"

#include <algorithm>

namespace eng {

namespace {

// Uploads leave this unit active, so callers must select their own unit before binding for a draw.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + 2;   // as GlTextureCache: never drawn with

int roundUp8(int v) { return (v + 7) & ~7; }

// Every mip level of a page, down to 1 × 1.
constexpr int mipLevels(int size) { return size > 1 ? 1 + mipLevels(size / 2) : 1; }
// 2048 halves eleven times to reach 1, which makes 12 levels.
constexpr int kPageLevels = mipLevels(GlTextureAtlas::kPageSize);

bool fits(const Texture& t) {
    // The byte count must match four per texel, because upload() reads the pixels by that layout.
    return t.width() > 0 && t.height() > 0 && t.width() <= GlTextureAtlas::kMaxSide &&
           t.height() <= GlTextureAtlas::kMaxSide &&
           t.pixels().size() == static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
}

bool allOpaque(const Texture& t) {
    const std::vector<uint8_t>& px = t.pixels();
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

}  // namespace

GlTextureAtlas::~GlTextureAtlas() {
    for (Page& p : pages_)
        if (p.id) glDeleteTextures(1, &p.id);
}

const AtlasPlace* GlTextureAtlas::place(const TexturePtr& t) {
    if (!t) return nullptr;
    Entry& e = entries_[t.get()];
    if (e.owner.lock() != t) {   // new, or a dead texture's address reused
        // An excluded entry has already left its page's count, or never joined it; counting it
        // down again would let purge() empty a page still in use.
        const bool deadOnAPage = !e.excluded && e.place.page >= 0;
        if (deadOnAPage) --pages_[static_cast<size_t>(e.place.page)].living;
        e = Entry{};
        e.owner = t;
        e.version = t->version();
        int page = 0, x = 0, y = 0;
        if (!fits(*t) || !allocate(t->width(), t->height(), page, x, y)) {
            // The entry stays, so a refused picture is not tried again while its texture lives.
            e.excluded = true;
            return nullptr;
        }
        upload(*t, pages_[static_cast<size_t>(page)], x, y);
        e.opaque = allOpaque(*t);
        ++pages_[static_cast<size_t>(page)].living;
        const float s = static_cast<float>(kPageSize);
        e.place.page = page;
        // The rectangle leaves out the border: a 20-wide picture at x = 8 spans u from 8/2048 to
        // 28/2048.
        e.place.uvMin = Vec2(static_cast<float>(x) / s, static_cast<float>(y) / s);
        e.place.uvMax = Vec2(static_cast<float>(x + t->width()) / s, static_cast<float>(y + t->height()) / s);
    }
    if (!e.excluded && e.version != t->version()) {
        e.excluded = true;   // pictures that change are drawn from their own texture
        --pages_[static_cast<size_t>(e.place.page)].living;
    }
    return e.excluded ? nullptr : &e.place;
}

bool GlTextureAtlas::opaque(const Texture* t) const {
    const auto found = t ? entries_.find(t) : entries_.end();
    if (found == entries_.end()) return false;
    const Entry& e = found->second;
    // The version check rejects a picture changed since its upload, even before place() has
    // excluded it.
    return !e.excluded && e.opaque && e.version == t->version() && e.owner.lock().get() == t;
}

void GlTextureAtlas::addPage() {
    pages_.emplace_back();
    GLuint& id = pages_.back().id;
    glGenTextures(1, &id);
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexStorage2D(GL_TEXTURE_2D, kPageLevels, GL_RGBA8, kPageSize, kPageSize);
    // Clear, so the texels between pictures are defined.
    const std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageSize, kPageSize, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
}

bool GlTextureAtlas::allocate(int w, int h, int& page, int& x, int& y) {
    // A 20 × 12 picture takes a 40 × 32 cell: sides rounded up to 24 and 16, plus 8 on both ends.
    // Cells in multiples of 8 keep every later position aligned.
    const int sw = roundUp8(w) + 2 * kBorder, sh = roundUp8(h) + 2 * kBorder;
    for (size_t i = 0;; ++i) {
        if (i == pages_.size()) {
            if (pages_.size() == kMaxPages) return false;
            addPage();
        }
        Page& p = pages_[i];
        // The largest cell is 528 wide, so it fits once a shelf starts at 0, and a fresh page can
        // hold any picture that passed fits().
        if (p.x + sw > kPageSize) {   // next shelf
            p.x = 0;
            p.y += p.shelf;
            p.shelf = 0;
        }
        if (p.y + sh > kPageSize) continue;
        page = static_cast<int>(i);
        x = p.x + kBorder;
        y = p.y + kBorder;
        p.x += sw;
        // The shelf is as tall as its tallest cell, so the next one starts clear of all of them.
        p.shelf = std::max(p.shelf, sh);
        return true;
    }
}

// The picture at (x, y) with its border: each border texel repeats the nearest edge texel.
void GlTextureAtlas::upload(const Texture& t, Page& page, int x, int y) {
    const int w = t.width(), h = t.height(), bw = w + 2 * kBorder, bh = h + 2 * kBorder;
    const uint8_t* src = t.pixels().data();
    std::vector<uint8_t> framed(static_cast<size_t>(bw) * static_cast<size_t>(bh) * 4);
    uint8_t* out = framed.data();
    for (int py = 0; py < bh; ++py) {
        // Clamping repeats the edge: with h = 4, rows 0 to 8 read source row 0 and rows 11 to 19
        // read row 3.
        const int sy = std::clamp(py - kBorder, 0, h - 1);
        for (int px = 0; px < bw; ++px, out += 4) {
            const int sx = std::clamp(px - kBorder, 0, w - 1);
            std::copy_n(src + (static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4, 4, out);
        }
    }
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, page.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x - kBorder, y - kBorder, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    page.dirty = true;
}

GLuint GlTextureAtlas::page(int index) {
    Page& p = pages_.at(static_cast<size_t>(index));
    // Mips are rebuilt here rather than on upload, so many pictures placed in a row cost one
    // rebuild. An index outside the pages throws.
    if (p.dirty) {
        glActiveTexture(kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, p.id);
        glGenerateMipmap(GL_TEXTURE_2D);
        p.dirty = false;
    }
    return p.id;
}

// Drops entries whose texture is gone, which invalidates the pointers place() gave for them; those
// of living textures stay valid.
void GlTextureAtlas::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        if (!it->second.excluded) --pages_[static_cast<size_t>(it->second.place.page)].living;
        it = entries_.erase(it);
    }
    // Only the packer restarts: the GL texture is kept, and old texels remain until new cells
    // cover them.
    for (Page& p : pages_)
        if (p.living == 0) p.x = p.y = p.shelf = 0;   // every picture on it is gone: start it afresh
}

}  // namespace eng
