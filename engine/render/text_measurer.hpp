#pragma once
// How text is styled and laid out, and the measurer that lays it out. The
// scene's RenderContext holds the measurer its TextMesh objects use; the GL
// renderer has one over its own fonts. Text objects keep the layout they get
// (TextMesh::layout), so a measurer tells them when its answers may change.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

struct TextStyle {
    std::string font;            // font resource name; empty: the default font
    int fontSize = 0;            // 0: the font's default size
    float characterSize = 1;
    float lineSpacing = 1;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
};

// Whether two styles lay a text out alike: every field but characterSize
// (which scales the finished block).
bool sameLayoutStyle(const TextStyle& a, const TextStyle& b);

struct GlyphQuad {
    Vec2 min{0}, max{0};        // local rectangle
    Vec2 uvMin{0}, uvMax{0};    // atlas rectangle (v from the top)
    int page = 0;
    char32_t codepoint = 0;     // the letter drawn (after shaping)
};

// A laid-out block at character size 1, in the object's local units.
struct TextLayout {
    std::vector<GlyphQuad> quads;   // left to right within a line, grouped by page
    Vec2 size{0};                   // block width, height (local units)
    Vec2 blockMin{0};               // lower-left corner of the block (placed by the anchor)
    int lines = 0;
};

// The block's minimum corner as a fraction of its size: where the anchor
// puts the block relative to the object (MiddleCenter: centred on it).
Vec2 anchorOffset(TextAnchor anchor);

// Measures laid-out text: width and height of the block (lines split at
// "\n"; the widest line is the width) in the object's units at character
// size 1 and object scale 1. The font, font size and line spacing of
// `style` count; its characterSize does not (TextMesh multiplies it in).
// A font size of 0 means kReferenceFontSize.
class TextMeasurer {
public:
    static constexpr int kReferenceFontSize = 16;
    virtual ~TextMeasurer() = default;
    virtual Vec2 measure(const std::string& utf8, const TextStyle& style) const = 0;
    // The whole layout; glyph quads only when `withGlyphs` and the measurer
    // has fonts to draw with. By default: measure()'s size placed by the
    // anchor, no quads.
    virtual TextLayout layout(const std::string& utf8, const TextStyle& style, bool withGlyphs) const;
    // Measurers with the same key and change count give the same layouts:
    // the key names what they lay out with (a font library, shared by the
    // measurers over it), the count grows whenever that changes. The key's
    // owner must outlive the layouts kept from it.
    virtual const void* layoutKey() const { return this; }
    virtual uint64_t changeCount() const { return 0; }
};

// Every character (UTF-8 code point) advances 0.5 × fontScale; a line is
// 1 × fontScale × lineSpacing tall (lines after the first), where fontScale
// is fontSize / kReferenceFontSize. An empty text measures 0 × 0. For tests
// and headless runs without fonts.
class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    Vec2 measure(const std::string& utf8, const TextStyle& style) const override;
};

}  // namespace eng
