/*
 * Turns a string into a block size and, on request, one textured quad per visible glyph. A first
 * pass over the decoded lines measures their widths; the widest sets the block width, on which
 * anchor and alignment depend. A second pass repeats the same kerning and advances to place the
 * quads, so the two must stay in step. Both fetch glyphs from the library, so even a size-only
 * call can rasterise into the atlas.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>

#include "engine/text/font_library.hpp"
#include "engine/text/utf8.hpp"

namespace eng {

namespace {

// Returns at least one line, which the maximum taken in layoutText relies on. "a\n" gives "a" and
// an empty line, and "\r\n" counts as one break.
std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back().push_back(c);
    }
    return lines;
}

// Pen advance of a glyph in pixels; a letter no font has takes half a line.
float advanceOf(const Glyph* g, const FontLibrary& fonts) { return g ? g->advance : fonts.lineHeight() * 0.5f; }

// How much of a line's spare width goes to its left.
float alignShare(TextAlignment a) {
    return a == TextAlignment::Left ? 0.0f : a == TextAlignment::Center ? 0.5f : 1.0f;
}

// Each line's width in local units (`unit` per pixel), kerning included.
std::vector<float> lineWidths(FontLibrary& fonts, const std::vector<std::u32string>& lines, std::string_view font,
                              float unit) {
    std::vector<float> widths;
    for (const auto& line : lines) {
        float w = 0;
        // Starts afresh on each line, so its first letter is not kerned against the previous
        // line's last.
        const Glyph* previous = nullptr;
        for (char32_t c : line) {
            const Glyph* g = fonts.glyph(font, c);
            w += fonts.kerning(previous, g) + advanceOf(g, fonts);
            previous = g;
        }
        widths.push_back(w * unit);
    }
    return widths;
}

}  // namespace

float fontScale(const TextStyle& style) {
    return style.fontSize > 0 ? static_cast<float>(style.fontSize) / TextMeasurer::kReferenceFontSize : 1.0f;
}

TextLayout layoutText(FontLibrary& fonts, const std::string& utf8Text, const TextStyle& style, bool withQuads) {
    TextLayout out;
    if (utf8Text.empty()) return out;
    const std::vector<std::u32string> lines = splitLines(utf8::decode(utf8Text));
    const float scale = fontScale(style);
    const float unit = scale / fonts.lineHeight();   // local units per pixel

    const std::vector<float> widths = lineWidths(fonts, lines, style.font, unit);
    out.lines = static_cast<int>(lines.size());
    out.size.x = *std::max_element(widths.begin(), widths.end());
    // The first line counts in full and each later one adds the spacing: three lines at scale 2
    // and spacing 1.5 give 2 × (1 + 2 × 1.5) = 8.
    out.size.y = scale * (1.0f + static_cast<float>(out.lines - 1) * style.lineSpacing);
    out.blockMin = anchorOffset(style.anchor) * out.size;
    if (!withQuads) return out;

    const float top = out.blockMin.y + out.size.y;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float spare = out.size.x - widths[i];
        float pen = out.blockMin.x + spare * alignShare(style.alignment);
        const float baseline = top - static_cast<float>(i) * scale * style.lineSpacing - fonts.ascender() * unit;
        const Glyph* previous = nullptr;
        for (char32_t c : lines[i]) {
            const Glyph* g = fonts.glyph(style.font, c);
            pen += fonts.kerning(previous, g) * unit;
            previous = g;
            // Spaces and letters no font has make no quad, but the pen still advances past them
            // below.
            if (g && g->page >= 0) {
                GlyphQuad q;
                // `top` is measured up from the baseline, so top 10 and height 14 put the lower
                // edge 4 pixels below it.
                q.min = Vec2(pen + g->left * unit, baseline + (g->top - g->height) * unit);
                q.max = Vec2(pen + (g->left + g->width) * unit, baseline + g->top * unit);
                q.uvMin = Vec2(g->u0, g->v0);
                q.uvMax = Vec2(g->u1, g->v1);
                q.page = g->page;
                q.codepoint = c;
                out.quads.push_back(q);
            }
            pen += advanceOf(g, fonts) * unit;
        }
    }
    // Groups quads by atlas page; the stable sort keeps reading order within a page.
    std::stable_sort(out.quads.begin(), out.quads.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    return out;
}

}  // namespace eng
