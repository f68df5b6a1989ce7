#include "engine/text/rtl_shaper.hpp"

#include <gtest/gtest.h>

#include "engine/text/utf8.hpp"

namespace {

std::u32string shaped(const char* text) { return eng::utf8::decode(eng::shapeRightToLeft(text)); }

TEST(RtlShaper, JoinsArabicIntoPresentationFormsInVisualOrder) {
    // س ل ا م: final meem isolated, lam-alef ligature (final), seen initial,
    // read from the right: the last letter comes first.
    EXPECT_EQ(shaped("سلام"), (std::u32string{0xFEE1, 0xFEFC, 0xFEB3}));
    // م ر ح ب ا: meem initial, reh final, hah initial, beh medial, alef final.
    EXPECT_EQ(shaped("مرحبا"), (std::u32string{0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3}));
}

TEST(RtlShaper, DropsDiacritics) {
    EXPECT_EQ(shaped("سَلَامٌ"), shaped("سلام"));
}

TEST(RtlShaper, KeepsWesternDigitsAndLatinRunsLeftToRight) {
    const std::u32string s = shaped("مرحبا 123 abc");
    // Base direction right to left: the Latin word ends up on the left, the
    // number keeps its digit order, the Arabic word is on the right.
    EXPECT_EQ(s.substr(0, 8), U"abc 123 ");
    EXPECT_EQ(s.back(), char32_t{0xFEE3});
}

TEST(RtlShaper, LeavesTextWithoutRightToLeftLettersAlone) {
    for (const char* t : {"hello", "Привет, мир", "", "1 + 2", "中文"})
        EXPECT_EQ(eng::shapeRightToLeft(t), t) << t;
}

TEST(RtlShaper, ShapesEachLineOnItsOwn) {
    const std::u32string s = shaped("سلام\nسلام");
    EXPECT_EQ(s, (std::u32string{0xFEE1, 0xFEFC, 0xFEB3, U'\n', 0xFEE1, 0xFEFC, 0xFEB3}));
}

TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    const std::string text = "aé中😀";
    EXPECT_EQ(eng::utf8::decode(text), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    EXPECT_EQ(eng::utf8::encode(eng::utf8::decode(text)), text);
    EXPECT_EQ(eng::utf8::decode("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(eng::utf8::decode("\x80z"), (std::u32string{0xFFFD, U'z'}));
}

}  // namespace

TEST(RtlShaper, TellsRightToLeftText) {
    EXPECT_TRUE(eng::hasRightToLeft("العب"));
    EXPECT_TRUE(eng::hasRightToLeft(eng::shapeRightToLeft("العب")));   // presentation forms too
    EXPECT_TRUE(eng::hasRightToLeft("Play שלום"));
    EXPECT_FALSE(eng::hasRightToLeft("Play 12"));
    EXPECT_FALSE(eng::hasRightToLeft("플레이"));
    EXPECT_FALSE(eng::hasRightToLeft(""));
}
