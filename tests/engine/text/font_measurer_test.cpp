// The font measurer remembers sizes: whatever order texts and styles come
// in, each answer is the fresh layout's size, and the store stays bounded.
#include "engine/text/font_measurer.hpp"

#include <gtest/gtest.h>

#include "engine/text/font_library.hpp"
#include "engine/text/text_layout.hpp"

namespace {

TEST(FontMeasurer, RememberedSizesMatchFreshLayouts) {
    auto fonts = eng::FontLibrary::createDefault();
    ASSERT_NE(fonts, nullptr);
    eng::FontMeasurer measurer(fonts);
    struct Case {
        const char* text;
        int fontSize;
        float lineSpacing;
        float characterSize;
    };
    const Case cases[] = {
        {"Coins 1000", 0, 1, 1},   {"Coins 1000", 24, 1, 1},  {"Coins 1000", 0, 2, 1},
        {"Coins 1000", 0, 1, 3},   {"Coins 10000", 0, 1, 1},  {"Two\nlines", 0, 1, 1},
        {"Two\nlines", 0, 1.5f, 1}, {"", 0, 1, 1},            {"Coins 1000", 0, 1, 1},
    };
    for (int round = 0; round < 2; ++round)   // the second round is answered from memory
        for (const Case& c : cases) {
            eng::TextStyle style;
            style.fontSize = c.fontSize;
            style.lineSpacing = c.lineSpacing;
            style.characterSize = c.characterSize;
            EXPECT_EQ(measurer.measure(c.text, style), eng::layoutText(*fonts, c.text, style, false).size)
                << '"' << c.text << "\" size " << c.fontSize << " spacing " << c.lineSpacing << " round " << round;
        }
}

TEST(FontMeasurer, ManySizesOfOneTextStayRight) {
    auto fonts = eng::FontLibrary::createDefault();
    ASSERT_NE(fonts, nullptr);
    eng::FontMeasurer measurer(fonts);
    eng::TextStyle style;
    // More sizes than are remembered, as text fitting's search may try.
    for (int n = 0; n < static_cast<int>(eng::FontMeasurer::kMaxRemembered) + 10; ++n) {
        style.fontSize = 8 + n % 64;
        style.lineSpacing = 1.0f + static_cast<float>(n / 64) * 0.01f;
        ASSERT_EQ(measurer.measure("Fit me", style), eng::layoutText(*fonts, "Fit me", style, false).size) << n;
    }
}

}  // namespace
