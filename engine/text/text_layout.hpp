#pragma once
// Lays out a text object's string: lines split at "\n", each line drawn left
// to right glyph by glyph with the font's kerning pairs (right-to-left text
// arrives already shaped and in visual order, see rtl_shaper.hpp), lines
// aligned, the block placed by its anchor around the object's origin. Units
// are local: x right, y up; one line is characterSize × fontScale ×
// lineSpacing tall, as the fixed-advance measurer counts it, so both
// measurers agree on heights.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/text_mesh.hpp"

namespace eng {

class FontLibrary;

struct GlyphQuad {
    Vec2 min{0}, max{0};        // local rectangle
    Vec2 uvMin{0}, uvMax{0};    // atlas rectangle (v from the top)
    int page = 0;
    char32_t codepoint = 0;     // the letter drawn (after shaping)
};

struct TextLayout {
    std::vector<GlyphQuad> quads;   // left to right within a line, grouped by page
    Vec2 size{0};                   // block width, height (local units)
    Vec2 blockMin{0};               // lower-left corner of the block
    int lines = 0;
};

// The scale of a style's font size against the default size (1 when unset).
float fontScale(const TextStyle& style);

// With `withQuads` false only the size is computed (text fitting measures often).
TextLayout layoutText(FontLibrary& fonts, const std::string& utf8, const TextStyle& style,
                      bool withQuads = true);

}  // namespace eng
