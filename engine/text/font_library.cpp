/*
 * Turns a font name and a code point into a rasterised glyph, using FreeType for the outlines and
 * a shared atlas for the bitmaps. Names map to font indices, a font is an ordered list of face
 * indices, and glyph() walks those faces and then the rest until one has the character. Results,
 * misses included, are cached per font and code point; adding or defining fonts goes through
 * changed(), which forgets the misses. Faces and fonts are appended and never removed, so stored
 * indices stay valid.
 */
#include "engine/text/font_library.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace eng {

struct FontLibrary::Face {
    std::string name;
    // Released by ~Impl, not by Face itself, so copies made when the vector grows are harmless.
    FT_Face face = nullptr;
};

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    std::vector<Face> faces;
    std::vector<std::vector<size_t>> fonts;               // a font: its faces, in order
    std::map<std::string, size_t, std::less<>> byName;   // names and aliases -> font index
    std::unordered_map<uint64_t, Glyph> glyphs;           // (font index, code point)
    GlyphAtlas atlas{kPageSize};

    // Faces go before the library: FT_Done_FreeType frees the faces still open, and a later
    // FT_Done_Face would touch freed memory.
    ~Impl() {
        for (auto& f : faces) FT_Done_Face(f.face);
        if (ft) FT_Done_FreeType(ft);
    }
    // An unknown name falls back to font 0, the first one added. The index is usable only once a
    // font exists, which glyph() checks first.
    size_t fontIndex(std::string_view font) const {
        auto it = byName.find(font);
        return it == byName.end() ? 0 : it->second;
    }
    // The font's own faces first, then every other face in the order added.
    std::vector<size_t> searchOrder(size_t font) const {
        std::vector<size_t> order = fonts[font];
        for (size_t f = 0; f < faces.size(); ++f)
            if (std::find(order.begin(), order.end(), f) == order.end()) order.push_back(f);
        return order;
    }
    bool rasterise(size_t faceIndex, char32_t cp, Glyph& out);
};

namespace {

// Marks a cached miss. It differs from -1, which is a found glyph with nothing to draw but still
// an advance.
constexpr int kMissingPage = -2;

// FreeType's metrics are 26.6 fixed point: 64 units a pixel.
float pixels(FT_Pos fixed26_6) { return static_cast<float>(fixed26_6) / 64.0f; }

}  // namespace

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->ft) != 0) {
        impl_->ft = nullptr;
        Log::error("text: FreeType failed to start; no fonts");
    }
}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::addFont(const std::string& name, const std::filesystem::path& file, int faceIndex) {
    if (!impl_->ft) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->ft, file.c_str(), faceIndex, &face) != 0) {
        Log::error("text: cannot open font " + file.string() + " (face " + std::to_string(faceIndex) + "); skipped");
        return false;
    }
    // Width 0 means the same as the height. One size for every face keeps metrics comparable when
    // a glyph comes from a fallback face.
    FT_Set_Pixel_Sizes(face, 0, kRasterSize);
    // Reusing a name points it at the new font; aliases made earlier keep the old index.
    impl_->byName[name] = impl_->fonts.size();
    impl_->fonts.push_back({impl_->faces.size()});
    impl_->faces.push_back({name, face});
    changed();
    return true;
}

void FontLibrary::addAlias(const std::string& alias, const std::string& name) {
    auto it = impl_->byName.find(name);
    if (it == impl_->byName.end()) return;
    impl_->byName[alias] = it->second;
    changed();
}

bool FontLibrary::defineFont(const std::string& name, const std::vector<std::string>& parts) {
    std::vector<size_t> faces;
    for (const std::string& part : parts) {
        auto it = impl_->byName.find(part);
        if (it == impl_->byName.end()) {
            Log::error("text: font " + name + " names the unknown font " + part + "; " + name + " is not defined");
            return false;
        }
        // Faces shared by several parts are kept once, at their first position: parts with faces
        // {0} and {1, 0} give {0, 1}.
        for (size_t f : impl_->fonts[it->second])
            if (std::find(faces.begin(), faces.end(), f) == faces.end()) faces.push_back(f);
    }
    if (faces.empty()) return false;
    impl_->byName[name] = impl_->fonts.size();
    impl_->fonts.push_back(std::move(faces));
    changed();
    return true;
}

// Found glyphs can stay: new faces join the end of the search order, so an earlier match still
// wins. Pointers handed out by glyph() therefore remain valid too.
void FontLibrary::changed() {
    ++changes_;
    for (auto it = impl_->glyphs.begin(); it != impl_->glyphs.end();) {
        if (it->second.page == kMissingPage) it = impl_->glyphs.erase(it);
        else ++it;
    }
}

// Looks at the font's own faces without fallback, so glyph() may still find a character for which
// this returns false.
bool FontLibrary::covers(std::string_view font, char32_t codepoint) const {
    auto it = impl_->byName.find(font);
    if (it == impl_->byName.end()) return false;
    for (size_t f : impl_->fonts[it->second])
        if (FT_Get_Char_Index(impl_->faces[f].face, codepoint) != 0) return true;
    return false;
}

bool FontLibrary::hasFont(std::string_view name) const { return impl_->byName.count(name) > 0; }

std::vector<std::string> FontLibrary::fontNames() const {
    std::vector<std::string> out;
    for (auto& f : impl_->faces) out.push_back(f.name);
    return out;
}

// Leaves `out` untouched on failure, so the caller's miss mark survives until a face succeeds.
// Index 0 is FreeType's "no such character".
bool FontLibrary::Impl::rasterise(size_t faceIndex, char32_t cp, Glyph& out) {
    FT_Face face = faces[faceIndex].face;
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    out.face = static_cast<int>(faceIndex);
    out.index = index;
    out.advance = pixels(slot->advance.x);
    out.left = static_cast<float>(slot->bitmap_left);
    out.top = static_cast<float>(slot->bitmap_top);
    out.width = static_cast<float>(bm.width);
    out.height = static_cast<float>(bm.rows);
    if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
        out.page = -1;   // a space, or nothing this atlas can hold
        return true;
    }
    const AtlasSlot s = atlas.add(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch);
    out.page = s.page;
    out.u0 = s.u0; out.v0 = s.v0; out.u1 = s.u1; out.v1 = s.v1;
    return true;
}

const Glyph* FontLibrary::glyph(std::string_view font, char32_t codepoint) {
    if (impl_->faces.empty()) return nullptr;
    const size_t index = impl_->fontIndex(font);
    // Font 2 with code point 0x41 gives 0x200000041.
    const uint64_t key = (static_cast<uint64_t>(index) << 32) | codepoint;
    auto it = impl_->glyphs.find(key);
    if (it == impl_->glyphs.end()) {
        Glyph g;
        g.page = kMissingPage;
        for (size_t face : impl_->searchOrder(index))
            if (impl_->rasterise(face, codepoint, g)) break;
        it = impl_->glyphs.emplace(key, g).first;
    }
    return it->second.page == kMissingPage ? nullptr : &it->second;
}

float FontLibrary::kerning(const Glyph* left, const Glyph* right) const {
    // Glyph indices mean something only within their own face, so pairs from different faces get
    // no kerning.
    if (!left || !right || left->face < 0 || left->face != right->face) return 0;
    FT_Face face = impl_->faces[static_cast<size_t>(left->face)].face;
    FT_Vector k{0, 0};
    if (!FT_HAS_KERNING(face) || FT_Get_Kerning(face, left->index, right->index, FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return pixels(k.x);
}

// Taken from the first face added, whatever font is drawn; 64 units make one pixel, so a height of
// 2560 gives 40.
float FontLibrary::lineHeight() const {
    if (impl_->faces.empty()) return kRasterSize;
    return pixels(impl_->faces[0].face->size->metrics.height);
}

float FontLibrary::ascender() const {
    if (impl_->faces.empty()) return kRasterSize;
    return pixels(impl_->faces[0].face->size->metrics.ascender);
}

const std::vector<TexturePtr>& FontLibrary::pages() {
    impl_->atlas.publish(pages_);
    return pages_;
}

}  // namespace eng
