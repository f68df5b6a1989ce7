// Word wrapping of the caption by measured half-width.
#include <gtest/gtest.h>

#include "game/photo/word_wrap.hpp"

namespace {

// Every character is 0.1 wide: a line's half-width is 0.05 per character.
float halfWidth(const std::string& line) { return 0.05f * static_cast<float>(line.size()); }

struct WrapCase {
    const char* what;
    const char* text;
    float bound;
    const char* wrapped;
};

TEST(WordWrap, BreaksBeforeTheWordThatOverflows) {
    const WrapCase cases[] = {
        {"both words fit", "Share photo!", 0.8f, "Share photo! "},
        {"the second line starts with the word that overflowed", "one two three four", 0.4f, "one two \nthree \nfour "},
        {"a first word wider than the box", "Extraordinary day", 0.3f, "\nExtraordinary \nday "},
        {"two blanks give an empty word", "a  b", 0.8f, "a  b "},
        {"the empty text is one empty word", "", 0.8f, " "},
        {"a long word after a short one stays whole", "hi Supercalifragilistic", 0.4f, "hi \nSupercalifragilistic "},
    };
    for (const auto& c : cases) EXPECT_EQ(WordWrap::wrap(c.text, c.bound, halfWidth), c.wrapped) << c.what;
}

TEST(WordWrap, TheOverflowingWordIsNotMeasuredAgainAlone) {
    std::vector<std::string> measured;
    WordWrap::wrap("aaaa bbbbbbbbbb c", 0.3f, [&](const std::string& line) {
        measured.push_back(line);
        return halfWidth(line);
    });
    // "aaaa bbbbbbbbbb " overflows; the next line measured is "bbbbbbbbbb c ", never "bbbbbbbbbb " alone.
    const std::vector<std::string> expected = {"aaaa ", "aaaa bbbbbbbbbb ", "bbbbbbbbbb c "};
    EXPECT_EQ(measured, expected);
}

}  // namespace
