#include "engine/text/font_measurer.hpp"

#include "engine/text/font_library.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {

FontMeasurer::FontMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

// Only the font, its size and the line spacing change a measured size (the
// character size is multiplied in by the text object; alignment and anchor
// move lines, not the block's size).
Vec2 FontMeasurer::measure(const std::string& utf8, const TextStyle& style) const {
    auto found = remembered_.find(utf8);
    if (found != remembered_.end())
        for (const Measured& m : found->second)
            if (m.font == style.font && m.fontSize == style.fontSize && m.lineSpacing == style.lineSpacing) return m.size;
    const Vec2 size = layoutText(*fonts_, utf8, style, false).size;
    if (rememberedCount_ >= kMaxRemembered) {   // text fitting tries many sizes: stay bounded
        remembered_.clear();
        rememberedCount_ = 0;
        found = remembered_.end();
    }
    if (found == remembered_.end()) found = remembered_.emplace(utf8, std::vector<Measured>{}).first;
    found->second.push_back({style.font, style.fontSize, style.lineSpacing, size});
    ++rememberedCount_;
    return size;
}

std::unique_ptr<TextMeasurer> makeTextMeasurer(std::shared_ptr<FontLibrary> fonts) {
    if (!fonts) return std::make_unique<FixedAdvanceMeasurer>();
    return std::make_unique<FontMeasurer>(std::move(fonts));
}

}  // namespace eng
