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
#include "engine/render/text_measurer.hpp"

namespace eng {

class FontLibrary;

// The scale of a style's font size against the default size (1 when unset).
float fontScale(const TextStyle& style);

// With `withQuads` false only the size is computed (text fitting measures often).
TextLayout layoutText(FontLibrary& fonts, const std::string& utf8, const TextStyle& style,
                      bool withQuads = true);

}  // namespace eng
