#pragma once
// The real text measurer: sizes from the font's glyph advances, the same
// layout the renderer draws, so text fitting gives the same result headless
// and on screen. Sizes are remembered per text and style: text objects are
// measured every frame (their bounds), almost always with what they showed
// the frame before, and a remembered size costs no layout and no allocation.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/text_mesh.hpp"

namespace eng {

class FontLibrary;

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<FontLibrary> fonts);
    Vec2 measure(const std::string& utf8, const TextStyle& style) const override;

    static constexpr size_t kMaxRemembered = 4096;   // sizes; all are forgotten past this

private:
    struct Measured {
        std::string font;
        int fontSize = 0;
        float lineSpacing = 1;
        Vec2 size{0};
    };
    std::shared_ptr<FontLibrary> fonts_;
    mutable std::unordered_map<std::string, std::vector<Measured>> remembered_;
    mutable size_t rememberedCount_ = 0;
};

// A FontMeasurer, or the fixed-advance measurer when `fonts` is null.
std::unique_ptr<TextMeasurer> makeTextMeasurer(std::shared_ptr<FontLibrary> fonts);

}  // namespace eng
