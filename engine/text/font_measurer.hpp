#pragma once
// The real text measurer: sizes from the font's glyph advances, the same
// layout the renderer draws, so text fitting gives the same result headless
// and on screen.
#include <memory>

#include "engine/render/text_mesh.hpp"

namespace eng {

class FontLibrary;

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<FontLibrary> fonts);
    Vec2 measure(const std::string& utf8, const TextStyle& style) const override;

private:
    std::shared_ptr<FontLibrary> fonts_;
};

// A FontMeasurer, or the fixed-advance measurer when `fonts` is null.
std::unique_ptr<TextMeasurer> makeTextMeasurer(std::shared_ptr<FontLibrary> fonts);

}  // namespace eng
