/*
 * Gives measurers that supply only measure() a complete layout: the measured size, placed by the
 * anchor, with a line count and no quads.
 */
#include "engine/render/text_measurer.hpp"

namespace eng {

bool sameLayoutStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.anchor == b.anchor &&
           a.alignment == b.alignment;
}

// Relies on the enum running row by row: LowerRight is 8, so col 2 and row 2 give (-1, 0), with y
// pointing up.
Vec2 anchorOffset(TextAnchor a) {
    const int i = static_cast<int>(a);
    const float col = static_cast<float>(i % 3);   // left, centre, right
    const float row = static_cast<float>(i / 3);   // upper, middle, lower
    return Vec2(-col * 0.5f, -1.0f + row * 0.5f);
}

TextLayout TextMeasurer::layout(const std::string& utf8, const TextStyle& style, bool) const {
    TextLayout out;
    out.size = measure(utf8, style);
    out.blockMin = anchorOffset(style.anchor) * out.size;
    if (!utf8.empty()) {
        out.lines = 1;
        for (char c : utf8) out.lines += c == '\n';
    }
    return out;
}

}  // namespace eng
