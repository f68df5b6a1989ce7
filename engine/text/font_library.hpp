#pragma once
// Fonts through FreeType, with a fallback chain and glyph atlases.
//
// Every font is rasterised at one pixel size into shared atlas pages (RGBA8:
// white with the glyph's coverage as alpha, rows top-down), so the renderer
// draws any text with few texture switches. A font is one face or, made with
// defineFont, an ordered list of faces (a Latin face, then a CJK one…). A
// glyph missing from the asked font's faces is taken from the other faces in
// the order added, so text never shows a hole while any face has the
// letter; covers() tells whether the font itself has it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng {

struct Glyph {
    int page = -1;                        // atlas page; -1: nothing to draw (a space)
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0; // atlas rectangle, v from the top
    float left = 0, top = 0;              // pen to the bitmap's top-left, pixels (y up)
    float width = 0, height = 0;          // bitmap size, pixels
    float advance = 0;                    // pen advance, pixels
    int face = -1;                        // the font of the chain that drew it
    unsigned index = 0;                   // its glyph number in that font
};

class FontLibrary {
public:
    static constexpr int kRasterSize = 48;   // pixels per em in the atlas
    static constexpr int kPageSize = 1024;

    // The default chain found on this machine, fonts in `contentDir`/Fonts
    // (registered by file stem) and the fonts that `contentDir`/Fonts/fonts.json
    // defines ({"Name": ["Face", "Face"], …}). nullptr when DejaVu Sans is missing: one error
    // line names the paths tried.
    static std::shared_ptr<FontLibrary> createDefault(const std::filesystem::path& contentDir = {});
    // The same chain looked for only in `folders` (no system search).
    static std::shared_ptr<FontLibrary> createFromFolders(const std::vector<std::filesystem::path>& folders,
                                                          const std::filesystem::path& contentDir = {});
    // An empty library; add fonts with addFont (the first added is the default).
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Registers a font file under `name`; false (logged) when FreeType cannot open it.
    bool addFont(const std::string& name, const std::filesystem::path& file, int faceIndex = 0);
    // A second name for a registered font ("fallBackFont" -> "DejaVuSans").
    void addAlias(const std::string& alias, const std::string& name);
    // A font made of the faces of `parts` (registered names), in that order;
    // false (logged) when a part is unknown.
    bool defineFont(const std::string& name, const std::vector<std::string>& parts);
    bool hasFont(std::string_view name) const;
    // True when one of the font's own faces has a glyph for `codepoint`.
    bool covers(std::string_view font, char32_t codepoint) const;
    std::vector<std::string> fontNames() const;
    // Grows whenever fonts are added, defined or aliased: what a text lays
    // out to may have changed (kept layouts compare it).
    uint64_t changeCount() const { return changes_; }

    // The glyph of `codepoint` from the chain of `font` (empty: the default),
    // rasterised into the atlas on first use. nullptr when no font has it.
    const Glyph* glyph(std::string_view font, char32_t codepoint);
    // Pen adjustment, pixels, between two glyphs drawn one after the other
    // (the font's kerning pairs: "AV", "To"); 0 for glyphs of different fonts.
    float kerning(const Glyph* left, const Glyph* right) const;
    // Distance between two baselines, and the default font's ascender, pixels.
    float lineHeight() const;
    float ascender() const;

    // Atlas pages, with the glyphs rasterised so far copied in; a page's
    // version grows when glyphs were added to it.
    const std::vector<TexturePtr>& pages();

private:
    struct Face;
    struct Impl;
    // A change of the fonts: counted, and letters no face had are looked for again.
    void changed();

    std::unique_ptr<Impl> impl_;
    std::vector<TexturePtr> pages_;
    uint64_t changes_ = 0;
};

}  // namespace eng
