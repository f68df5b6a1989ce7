#pragma once
// GPU copies of textures, uploaded on first use and again when a texture's
// version grows (mipmapped, RGBA8, rows as stored: the first row is v = 0).
// Entries of textures nobody holds any more are freed by purge(). A texture
// with fixed pixels (loaded from a file) drops its CPU copy once uploaded,
// so it draws from this cache only (another renderer would need it loaded
// again). Pictures on the atlas keep theirs.
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_api.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;   // owns GL names
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    // The GL name of `t`'s current pixels; white for nullptr or an empty texture.
    GLuint get(const TexturePtr& t);
    GLuint white();
    GLuint transparent();   // for a missing decal: no decal
    // True when `t`'s current pixels went up and every texel was opaque.
    bool opaque(const Texture* t) const;
    void purge();

private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
    };
    GLuint solid(GLuint& slot, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0, transparent_ = 0;
};

}  // namespace eng
