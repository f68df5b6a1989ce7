#pragma once
// 3D text: a string drawn in the object's plane with a font and a character
// size. Its bounds come from the TextMeasurer of the scene's RenderContext,
// so text fitting works the same headless and on screen.
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/renderer_components.hpp"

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
};

// Every character (UTF-8 code point) advances 0.5 × fontScale; a line is
// 1 × fontScale × lineSpacing tall (lines after the first), where fontScale
// is fontSize / kReferenceFontSize. An empty text measures 0 × 0. For tests
// and headless runs without fonts.
class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    Vec2 measure(const std::string& utf8, const TextStyle& style) const override;
};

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
};

}  // namespace eng
