/*
 * Adapts the shared font library to the text measurer interface. Size and layout requests both run
 * through layoutText with the same arguments, so a measured size matches the layout that is later
 * drawn.
 */
#include "engine/text/font_measurer.hpp"

#include "engine/text/font_library.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {

FontMeasurer::FontMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

Vec2 FontMeasurer::measure(const std::string& utf8, const TextStyle& style) const {
    // False skips the quads, which a size does not need.
    return layoutText(*fonts_, utf8, style, false).size;
}

TextLayout FontMeasurer::layout(const std::string& utf8, const TextStyle& style, bool withGlyphs) const {
    return layoutText(*fonts_, utf8, style, withGlyphs);
}

uint64_t FontMeasurer::changeCount() const { return fonts_->changeCount(); }

std::unique_ptr<TextMeasurer> makeTextMeasurer(std::shared_ptr<FontLibrary> fonts) {
    if (!fonts) return std::make_unique<FixedAdvanceMeasurer>();
    return std::make_unique<FontMeasurer>(std::move(fonts));
}

}  // namespace eng
