#pragma once
// 3D text: a string drawn in the object's plane with a font and a character
// size. Its bounds come from the world's TextMeasurer, so text fitting works
// the same headless and on screen.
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

// Measures laid-out text. Sizes are in world units at scale 1 for one
// character size: width and height of the block (lines split at "\n").
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual Vec2 measure(const std::string& utf8, const TextStyle& style) const = 0;
};

// Every character (UTF-8 code point) advances 0.5 × characterSize × fontScale;
// a line is 1 × characterSize × lineSpacing tall. For tests and headless runs
// without fonts.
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

    // Size of the rendered text in local units (before the object's scale).
    Vec2 localSize() const;
    // World size of the rendered bounds (width, height): what text fitting measures.
    Vec2 worldSize() const;
    void worldBounds(Vec3& min, Vec3& max) const override;
    void dump(Json& object) const override;
};

}  // namespace eng
