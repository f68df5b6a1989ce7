#pragma once
// 3D text: a string drawn in the object's plane with a font and a character
// size. Its bounds come from the TextMeasurer of the scene's RenderContext,
// so text fitting works the same headless and on screen.
//
// The text keeps its layout: it is laid out again only when its text, a
// style field that moves glyphs (font, font size, line spacing, anchor,
// alignment) or the measurer's fonts change (TextMeasurer::changeCount), or
// when another measurer's layout is asked for. Character size, colour and
// the object's transform scale or move the kept block; they never lay it
// out again. An unchanged text costs no layout and no allocation a frame.
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_measurer.hpp"

namespace eng {

class TextMesh : public ComponentOf<TextMesh, Renderer3D> {
public:
    static constexpr const char* kTypeName = "TextMesh";

    std::string text;
    TextStyle style;
    Color color{1, 1, 1, 1};

    // The measured block at character size 1 (the RenderContext's measurer;
    // 0 × 0 in a scene with none).
    Vec2 localSize() const;
    // World size of the rendered bounds (width, height): localSize ×
    // characterSize × the object's lossy scale (x, y). What text fitting measures.
    Vec2 worldSize() const;
    // The block in the object's x/y plane placed by the anchor (MiddleCenter:
    // centred on the object; UpperLeft: the object is the top-left corner…),
    // through the object's matrix.
    void worldBounds(Vec3& min, Vec3& max) const override;
    // "text", "characterSize", "textBounds" (worldSize) and the renderer entry.
    void dump(Json& object) const override;

    // The kept layout by `measurer` (see the header comment); glyph quads
    // when `withGlyphs` (a size-only layout is completed when first drawn).
    // The reference stays valid until the next call.
    const TextLayout& layout(const TextMeasurer& measurer, bool withGlyphs) const;

private:
    struct Kept {
        bool valid = false;
        bool glyphs = false;
        const void* key = nullptr;
        uint64_t changes = 0;
        std::string text;
        TextStyle style;
        TextLayout layout;
    };
    bool keptFits(const TextMeasurer& measurer, bool withGlyphs) const;
    mutable Kept kept_;
};

}  // namespace eng
