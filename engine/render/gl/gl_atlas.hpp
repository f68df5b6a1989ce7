#pragma once
// Small pictures (interface icons, item thumbnails, sprites) packed into
// shared GL pages, so the quads drawn from them on the CPU-built path share
// one texture and join into few draws: on software GL a texture switch costs
// about as much as a hundred triangles.
//
// A picture goes in on first use, copied with a border of its own edge
// texels (as a clamped texture would sample), at a place aligned to 8 texels
// so the first mip levels keep their own texels too. It is left out, and
// drawn from its own texture, when it is larger than kMaxSide, when its
// pixels change after it went in, or when the pages are full. Space of
// pictures nobody holds is not reused; a page with no living picture is
// emptied by purge().
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/texture.hpp"

namespace eng {

struct AtlasPlace {
    int page = -1;
    Vec2 uvMin{0}, uvMax{1};   // the picture's rectangle in the page, v = 0 the first row
};

class GlTextureAtlas {
public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 512;
    static constexpr int kBorder = 8;
    static constexpr int kMaxPages = 4;

    GlTextureAtlas() = default;
    ~GlTextureAtlas();
    GlTextureAtlas(const GlTextureAtlas&) = delete;
    GlTextureAtlas& operator=(const GlTextureAtlas&) = delete;

    // Where `t` is, placing it on first use; nullptr when it is drawn from its own texture.
    const AtlasPlace* place(const TexturePtr& t);
    // True when `t` is on a page and every texel of it is opaque.
    bool opaque(const Texture* t) const;
    // The GL texture of a page, with the pictures placed so far uploaded.
    GLuint page(int index);
    void purge();

private:
    struct Page {
        GLuint id = 0;                 // rows as stored: v = 0 is the first row
        bool dirty = false;            // pictures uploaded since the mip levels were made
        int x = 0, y = 0, shelf = 0;   // shelf packer: next free spot and the shelf's height
        int living = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> owner;
        uint64_t version = 0;
        AtlasPlace place;
        bool excluded = false;
        bool opaque = false;
    };
    void addPage();
    bool allocate(int w, int h, int& page, int& x, int& y);
    void upload(const Texture& t, Page& page, int x, int y);

    std::vector<Page> pages_;
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace eng
