/*
 * Estimates text size without a font, counting each code point as half the scaled font height
 * wide.
 */
#include <algorithm>
#include <string_view>

#include "engine/render/text_measurer.hpp"

namespace eng {

namespace {

// Code points of one line (continuation bytes are not counted).
int codePoints(std::string_view line) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so "é" in two bytes counts once.
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

Vec2 FixedAdvanceMeasurer::measure(const std::string& utf8, const TextStyle& style) const {
    if (utf8.empty()) return Vec2(0);
    // A size of zero or less falls back to the reference size.
    const float fontScale = style.fontSize > 0
                                ? static_cast<float>(style.fontSize) / static_cast<float>(kReferenceFontSize)
                                : 1.0f;
    int widest = 0, lines = 0;
    size_t begin = 0;
    while (true) {
        const size_t end = utf8.find('\n', begin);
        const std::string_view line(utf8.data() + begin, (end == std::string::npos ? utf8.size() : end) - begin);
        widest = std::max(widest, codePoints(line));
        ++lines;
        // Checked after counting, so a trailing newline adds an empty line: "ab\n" has two lines.
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    // Spacing applies only between lines: two lines at scale 1 and spacing 1.5 are 2.5 high.
    const float height = fontScale * (1.0f + static_cast<float>(lines - 1) * style.lineSpacing);
    return Vec2(0.5f * fontScale * static_cast<float>(widest), height);
}

}  // namespace eng
