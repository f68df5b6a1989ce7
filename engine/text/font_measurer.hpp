#pragma once
// The real text measurer: sizes and glyphs from the font library, the same
// layout the renderer draws, so text fitting gives the same result headless
// and on screen. It keeps nothing itself: each text object keeps its own
// layout (TextMesh::layout), keyed by the library and its change count, so
// two measurers over one library share those layouts.
#include <memory>
#include <string>

#include "engine/render/text_measurer.hpp"

namespace eng {

class FontLibrary;

class FontMeasurer final : public TextMeasurer {
public:
    explicit FontMeasurer(std::shared_ptr<FontLibrary> fonts);
    Vec2 measure(const std::string& utf8, const TextStyle& style) const override;
    TextLayout layout(const std::string& utf8, const TextStyle& style, bool withGlyphs) const override;
    const void* layoutKey() const override { return fonts_.get(); }
    uint64_t changeCount() const override;

private:
    std::shared_ptr<FontLibrary> fonts_;
};

// A FontMeasurer, or the fixed-advance measurer when `fonts` is null.
std::unique_ptr<TextMeasurer> makeTextMeasurer(std::shared_ptr<FontLibrary> fonts);

}  // namespace eng
