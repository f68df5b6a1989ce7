/*
 * Keeps one GL texture for each live Texture, found by address and checked against a weak owner
 * and a version number. get() uploads when either check fails, and purge() frees the entries whose
 * owner has gone. The destructor deletes GL names, so the context must still be current then.
 */
#include "engine/render/gl/gl_textures.hpp"

namespace eng {

namespace {

// Uploads go through a unit the renderer never draws with, so the bindings
// GlState keeps track of stay true.
constexpr GLenum kUploadUnit = GL_TEXTURE0 + 2;

void upload(const Texture& t, GLuint id, bool sameSize) {
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are read as tightly packed bytes, with no padding assumed between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (sameSize)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels().data());
    // Level 0 has just changed, and the trilinear samplers read the smaller levels too.
    glGenerateMipmap(GL_TEXTURE_2D);
}

// The byte count must match the size exactly, as GL reads that much from the pointer: 4 by 4
// texels need 64 bytes.
bool drawable(const Texture& t) {
    return t.width() > 0 && t.height() > 0 &&
           t.pixels().size() == static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4;
}

bool allOpaque(const Texture& t) {
    const std::vector<uint8_t>& px = t.pixels();
    // Alpha is the last of each four bytes, at 3, 7, 11 and so on.
    for (size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [ptr, e] : entries_) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
    if (transparent_) glDeleteTextures(1, &transparent_);
}

GLuint GlTextureCache::solid(GLuint& slot, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (slot) return slot;
    const uint8_t px[4] = {r, g, b, a};
    glGenTextures(1, &slot);
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, slot);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glGenerateMipmap(GL_TEXTURE_2D);
    return slot;
}

GLuint GlTextureCache::white() { return solid(white_, 255, 255, 255, 255); }
GLuint GlTextureCache::transparent() { return solid(transparent_, 0, 0, 0, 0); }

GLuint GlTextureCache::get(const TexturePtr& t) {
    if (!t) return white();
    auto found = entries_.find(t.get());
    const bool current = found != entries_.end() && found->second.version == t->version() &&
                         found->second.owner.lock() == t;
    if (current) return found->second.id;   // its CPU copy may be gone
    // Checked after the lookup above, because a texture that has dropped its pixels would fail
    // here although its GL copy is good.
    if (!drawable(*t)) return white();
    Entry& e = entries_[t.get()];
    if (e.owner.lock() != t) {   // new, or a dead texture's address reused
        if (e.id) glDeleteTextures(1, &e.id);
        e = Entry{};
        e.owner = t;
    }
    if (!e.id) glGenTextures(1, &e.id);
    // Version 0 marks an entry with no upload yet, whose GL name has no storage to overwrite.
    const bool sameSize = e.version != 0 && e.width == t->width() && e.height == t->height();
    upload(*t, e.id, sameSize);
    // Reads the pixels, so it has to come before dropPixels() below.
    e.opaque = allOpaque(*t);
    e.version = t->version();
    e.width = t->width();
    e.height = t->height();
    t->gpuHandle = e.id;
    t->gpuVersion = e.version;
    if (t->pixelsFixed) t->dropPixels();   // the GL copy is the only one needed from now on
    return e.id;
}

bool GlTextureCache::opaque(const Texture* t) const {
    const auto found = t ? entries_.find(t) : entries_.end();
    return found != entries_.end() && found->second.opaque && found->second.version == t->version() &&
           found->second.owner.lock().get() == t;
}

void GlTextureCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
