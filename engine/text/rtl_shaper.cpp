#include "engine/text/rtl_shaper.hpp"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/text/utf8.hpp"

namespace eng {

namespace {

// Arabic marks that are not drawn: harakat, superscript alef, Quranic marks.
bool isDiacritic(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED);
}

bool isRightToLeftLetter(char32_t c) {
    const FriBidiCharType t = fribidi_get_bidi_type(c);
    return t == FRIBIDI_TYPE_RTL || t == FRIBIDI_TYPE_AL;
}

std::u32string shapeLine(std::u32string line) {
    line.erase(std::remove_if(line.begin(), line.end(), isDiacritic), line.end());
    if (std::none_of(line.begin(), line.end(), isRightToLeftLetter)) return line;

    const auto len = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> logical(line.begin(), line.end());
    std::vector<FriBidiChar> visual(line.size() + 1, 0);
    FriBidiParType base = FRIBIDI_PAR_RTL;   // an Arabic interface line reads from the right
    // log2vis joins (presentation forms and lam-alef ligatures) and reorders.
    if (!fribidi_log2vis(logical.data(), len, &base, visual.data(), nullptr, nullptr, nullptr))
        return line;
    // A ligature leaves a filler where its second letter was.
    std::u32string out;
    for (FriBidiStrIndex i = 0; i < len; ++i) {
        const FriBidiChar c = visual[static_cast<size_t>(i)];
        if (c != FRIBIDI_CHAR_FILL && c != 0) out.push_back(c);
    }
    return out;
}

}  // namespace

bool hasRightToLeft(std::string_view utf8Text) {
    const std::u32string text = utf8::decode(utf8Text);
    return std::any_of(text.begin(), text.end(), isRightToLeftLetter);
}

std::string shapeRightToLeft(std::string_view utf8Text) {
    const std::u32string text = utf8::decode(utf8Text);
    std::u32string out;
    size_t begin = 0;
    while (true) {
        const size_t end = text.find(U'\n', begin);
        out += shapeLine(text.substr(begin, end == std::u32string::npos ? std::u32string::npos : end - begin));
        if (end == std::u32string::npos) break;
        out.push_back(U'\n');
        begin = end + 1;
    }
    return utf8::encode(out);
}

}  // namespace eng
