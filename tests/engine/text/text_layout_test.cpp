/*
 * Checks eng::layoutText, which turns a text and a style into one quad for each visible glyph and
 * the size and position of the whole block. A line at the default size is 1 unit high, y grows
 * upwards, and the anchor decides where the block lies around the origin. Most checks compare one
 * layout with another, so they do not depend on the exact measures of the font. One font library
 * serves the whole suite.
 */
#include "engine/text/text_layout.hpp"

#include <gtest/gtest.h>

#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/text/rtl_shaper.hpp"

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { lib_ = eng::FontLibrary::createDefault(); }
    // A fatal failure in SetUp keeps the test body from running, so a missing font is reported
    // instead of a null library being used.
    void SetUp() override { ASSERT_NE(lib_, nullptr); }
    eng::TextLayout layout(const std::string& s, eng::TextStyle style = {}) { return eng::layoutText(*lib_, s, style); }
    static std::shared_ptr<eng::FontLibrary> lib_;
};
std::shared_ptr<eng::FontLibrary> TextLayoutTest::lib_;

TEST_F(TextLayoutTest, WidthGrowsWithTheTextAndHeightCountsLines) {
    const eng::Vec2 one = layout("Wo").size, two = layout("WoWo").size;
    // Doubling is exact only while the font does not kern "oW", the pair where the two halves
    // meet.
    EXPECT_NEAR(two.x, 2 * one.x, 1e-4f);
    EXPECT_FLOAT_EQ(one.y, 1.0f);
    EXPECT_LT(layout("ii").size.x, layout("WW").size.x);   // real advances, not fixed ones

    eng::TextStyle style;
    style.lineSpacing = 1.5f;
    const eng::TextLayout three = layout("a\nbb\nc", style);
    EXPECT_EQ(three.lines, 3);
    // The first line counts 1 whatever the spacing, and each further line adds the spacing: 1 + 2
    // * 1.5 = 4.
    EXPECT_FLOAT_EQ(three.size.y, 1.0f + 2 * 1.5f);
    EXPECT_NEAR(three.size.x, layout("bb").size.x, 1e-5f);   // the widest line
}

TEST_F(TextLayoutTest, KerningPairsSitCloserAndTheQuadsFollow) {
    const float a = layout("A").size.x, v = layout("V").size.x, av = layout("AV").size.x;
    EXPECT_LT(av, a + v - 0.02f);   // DejaVu Sans kerns "AV" by about a tenth of a line
    const eng::TextLayout pair = layout("AV"), apart = layout("A V");
    ASSERT_EQ(pair.quads.size(), 2u);
    const float gap = pair.quads[1].min.x - pair.quads[0].max.x;
    // The space has no quad, so quads[1] is the V here as well. Taking off the width of the space
    // leaves the gap the two letters would have without kerning.
    const float spaced = apart.quads[1].min.x - apart.quads[0].max.x - layout(" ").size.x;
    EXPECT_NEAR(gap - spaced, av - (a + v), 1e-4f);   // the drawn V moved as far as the width shrank
    // Letters of different fonts are not kerned.
    EXPECT_NEAR(layout("A中").size.x, a + layout("中").size.x, 1e-5f);
}

TEST_F(TextLayoutTest, FontSizeScalesEverything) {
    eng::TextStyle big;
    big.fontSize = 2 * eng::TextMeasurer::kReferenceFontSize;
    const eng::Vec2 a = layout("Hello").size, b = layout("Hello", big).size;
    EXPECT_NEAR(b.x, 2 * a.x, 1e-4f);
    EXPECT_NEAR(b.y, 2 * a.y, 1e-4f);
}

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAroundTheOrigin) {
    struct Case { eng::TextAnchor anchor; float fx, fy; };   // block min as a fraction of its size
    // With y upwards, an upper anchor hangs the block below the origin: a block 1 high reaches
    // from -1 to 0, hence the fraction -1. A right anchor likewise puts the whole width to the
    // left.
    const Case cases[] = {
        {eng::TextAnchor::UpperLeft, 0, -1},     {eng::TextAnchor::MiddleCenter, -0.5f, -0.5f},
        {eng::TextAnchor::LowerRight, -1, 0},    {eng::TextAnchor::UpperCenter, -0.5f, -1},
        {eng::TextAnchor::MiddleLeft, 0, -0.5f},
    };
    for (const Case& c : cases) {
        eng::TextStyle style;
        style.anchor = c.anchor;
        const eng::TextLayout l = layout("Hig", style);
        EXPECT_NEAR(l.blockMin.x, c.fx * l.size.x, 1e-5f);
        EXPECT_NEAR(l.blockMin.y, c.fy * l.size.y, 1e-5f);
        // The ink stays inside the block (give a little room for overhangs).
        for (const auto& q : l.quads) {
            EXPECT_GE(q.min.x, l.blockMin.x - 0.05f);
            EXPECT_LE(q.max.x, l.blockMin.x + l.size.x + 0.05f);
            EXPECT_GE(q.min.y, l.blockMin.y - 0.05f);
            EXPECT_LE(q.max.y, l.blockMin.y + l.size.y + 0.05f);
        }
    }
}

TEST_F(TextLayoutTest, AlignmentMovesShortLines) {
    // Gives the left edge of the "I" on the short second line and the block's width. With the
    // upper left anchor the block starts at x = 0, so the edge can be compared directly with
    // fractions of the width.
    auto lastLineStart = [&](eng::TextAlignment a) {
        eng::TextStyle style;
        style.alignment = a;
        style.anchor = eng::TextAnchor::UpperLeft;
        const eng::TextLayout l = layout("WWWWWW\nI", style);
        float minX = 1e9f;
        for (const auto& q : l.quads)
            if (q.codepoint == U'I') minX = std::min(minX, q.min.x);
        return std::pair(minX, l.size.x);
    };
    auto [left, w] = lastLineStart(eng::TextAlignment::Left);
    auto [center, w2] = lastLineStart(eng::TextAlignment::Center);
    auto [right, w3] = lastLineStart(eng::TextAlignment::Right);
    EXPECT_LT(left, 0.1f * w);
    // The edge lies half an "I" to the left of the middle, which the tolerance of a tenth of the
    // width allows for.
    EXPECT_NEAR(center, 0.5f * w, 0.1f * w);
    EXPECT_GT(right, 0.85f * w);
}

TEST_F(TextLayoutTest, LinesGoDownwards) {
    eng::TextStyle style;
    const eng::TextLayout l = layout("A\nB", style);
    float ay = 0, by = 0;
    // Sorts the bottom edges by letter. The lines are 1 unit apart at the default spacing, so half
    // a unit tells them apart clearly.
    for (const auto& q : l.quads) (q.codepoint == U'A' ? ay : by) = q.min.y;
    EXPECT_GT(ay, by + 0.5f);
}

TEST_F(TextLayoutTest, ShapedArabicRunsLeftToRightInVisualOrder) {
    const eng::TextLayout l = layout(eng::shapeRightToLeft("سلام"));
    // Four letters give three quads because lam and alef join into one ligature. The shaper has
    // already put the glyphs in visual order, and the layout places them from left to right as
    // they come.
    ASSERT_EQ(l.quads.size(), 3u);
    // The leftmost glyph is the last logical letter (meem, isolated form).
    EXPECT_EQ(l.quads[0].codepoint, char32_t{0xFEE1});
    EXPECT_EQ(l.quads[2].codepoint, char32_t{0xFEB3});
    EXPECT_LT(l.quads[0].min.x, l.quads[1].min.x);
    EXPECT_LT(l.quads[1].min.x, l.quads[2].min.x);
}

TEST_F(TextLayoutTest, MeasurerAgreesWithLayoutAndFixedHeights) {
    eng::FontMeasurer m(lib_);
    eng::TextStyle style;
    style.lineSpacing = 1.2f;
    style.characterSize = 7;   // not the measurer's business
    for (const char* s : {"Play", "Share photo!\nNow", "中文 한국어", ""}) {
        EXPECT_EQ(m.measure(s, style), layout(s, style).size) << s;
        // Heights depend on lines and style, not on the font, so both measurers must agree: two
        // lines at spacing 1.2 are 2.2 high with either. The empty text is held to the same rule.
        EXPECT_FLOAT_EQ(m.measure(s, style).y, eng::FixedAdvanceMeasurer().measure(s, style).y) << s;
    }
}

}  // namespace
