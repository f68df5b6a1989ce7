// Text fitting: the grow / break / shrink rules on a fixed font (every
// character 0.5 wide, a line 1 tall, so each expected size is a product of
// the rule's factors), then the same rules on DejaVu Sans's real glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "engine/world/world.hpp"
#include "game/localisation/text_mesh_extensions.hpp"

namespace {

class Labels {
public:
    explicit Labels(std::unique_ptr<eng::TextMeasurer> measurer) {
        eng::Platform p;
        p.textMeasurer = std::move(measurer);
        world = std::make_unique<eng::World>(eng::WorldOptions{}, std::move(p));
    }
    eng::TextMesh& label(const std::string& text, float characterSize, eng::Vec2 box, bool collider = true) {
        eng::GameObject& o = world->scene().create("label" + std::to_string(count++));
        auto& t = o.addComponent<eng::TextMesh>();
        t.text = text;
        t.style.characterSize = characterSize;
        if (collider) o.addComponent<eng::BoxCollider>().size = eng::Vec3(box.x, box.y, 0.01f);
        return t;
    }
    std::unique_ptr<eng::World> world;
    int count = 0;
};

double power(double base, int n) { return std::pow(base, n); }

struct FitCase {
    const char* what;
    const char* text;
    float start;
    eng::Vec2 box;
    bool rowSplit, hasWhiteSpaces;
    const char* fitted;
    double size;
};

class FixedFontFitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(FixedFontFitting, EndsAtTheRulesSize) {
    const FitCase c = GetParam();
    Labels labels(std::make_unique<eng::FixedAdvanceMeasurer>());
    eng::TextMesh& t = labels.label(c.text, c.start, c.box);
    TextMeshExtensions::AdjustFontSize(&t.gameObject(), c.rowSplit, c.hasWhiteSpaces);
    EXPECT_EQ(t.text, c.fitted) << c.what;
    EXPECT_NEAR(t.style.characterSize, c.size, c.size * 1e-4) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FixedFontFitting,
    ::testing::Values(
        // One word: too large shrinks by 0.9 until both ways fit (3.5 × 0.9^12 ≤ 1).
        FitCase{"word too large", "Collect", 1.0f, {1.0f, 0.5f}, true, true, "Collect", power(0.9, 12)},
        // Too small grows by 1.1 while both ways have 10 % room.
        FitCase{"word too small", "Play", 0.01f, {1.0f, 0.5f}, true, true, "Play", 0.01 * power(1.1, 41)},
        // Two words: the second on a new line, shrinking by 4 % until two lines fit.
        FitCase{"two lines", "Great items", 0.01f, {3.0f, 2.0f}, true, true, "Great\nitems",
                0.01 * power(1.1, 50) * power(0.96, 4)},
        // A flat box: after the first shrink the one-line arrangement fits strictly.
        FitCase{"joined after one shrink", "ab cd", 0.01f, {3.0f, 1.2f}, true, true, "ab cd",
                0.01 * power(1.1, 50) * 0.96},
        // Once a join worked, the next word is first tried at the end of the line.
        FitCase{"join then break", "More items coming", 0.01f, {2.0f, 1.0f}, true, true, "More items\ncoming",
                0.01 * power(1.1, 48) * power(0.96, 22)},
        FitCase{"six words, three lines", "a b c d e f", 0.01f, {2.0f, 2.0f}, true, true, "a b\nc d\ne f",
                0.01 * power(1.1, 55) * power(0.96, 26)},
        // Characters as units when the text has no blanks.
        FitCase{"characters", "abc", 0.01f, {0.6f, 3.0f}, true, false, "a\nb\nc",
                0.01 * power(1.1, 50) * power(0.96, 4)},
        // No row split: only too wide (not too tall) keeps its size …
        FitCase{"no split, only too wide", "aaaaaaaaaa", 1.0f, {2.0f, 2.0f}, false, true, "aaaaaaaaaa", 1.0},
        // … and too wide and too tall shrinks until one way fits.
        FitCase{"no split, both ways", "aaaaaaaaaa", 1.0f, {2.0f, 0.5f}, false, true, "aaaaaaaaaa",
                power(0.9, 7)}));

struct UntouchedCase {
    const char* what;
    const char* text;
    eng::Vec2 box;
    bool collider;
};

class LeftUntouched : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(LeftUntouched, KeepsTextAndSize) {
    const UntouchedCase c = GetParam();
    Labels labels(std::make_unique<eng::FixedAdvanceMeasurer>());
    eng::TextMesh& t = labels.label(c.text, 0.3f, c.box, c.collider);
    TextMeshExtensions::AdjustFontSize(t, true, true);
    EXPECT_EQ(t.text, c.text) << c.what;
    EXPECT_FLOAT_EQ(t.style.characterSize, 0.3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftUntouched,
                         ::testing::Values(UntouchedCase{"no collider", "Free coins", {1, 1}, false},
                                           UntouchedCase{"zero width", "Free coins", {0, 1}, true},
                                           UntouchedCase{"zero height", "Free coins", {1, 0}, true},
                                           // Nothing to measure: growing would never end.
                                           UntouchedCase{"empty text", "", {1, 1}, true}));

TEST(TextFitting, NullObjectIsIgnored) {
    EXPECT_NO_FATAL_FAILURE(TextMeshExtensions::AdjustFontSize(static_cast<eng::GameObject*>(nullptr), true, true));
}

// A word that no size fits (its box is thinner than a float can shrink to in
// the budget) stops after a bounded number of steps instead of hanging.
TEST(TextFitting, HopelessBoxStopsAfterItsBudget) {
    Labels labels(std::make_unique<eng::FixedAdvanceMeasurer>());
    eng::TextMesh& t = labels.label("x y", 1.0f, {1e-37f, 1.0f});
    const size_t before = eng::Log::lines().size();
    TextMeshExtensions::AdjustFontSize(t, true, true);
    EXPECT_GT(t.style.characterSize, 0.0f);
    ASSERT_EQ(eng::Log::lines().size(), before + 1);
    EXPECT_NE(eng::Log::lines().back().find("did not settle"), std::string::npos);
}

// The same rules on real glyphs: every fitted label lies inside its box, the
// font's advances decide the line breaks, and a label that only grew stopped
// at the first size without 10 % room.
struct RealCase {
    const char* text;
    eng::Vec2 box;
    const char* fitted;
    bool grewOnly;   // one word that only grew: it stops at the first size without room
};

class RealGlyphFitting : public ::testing::TestWithParam<RealCase> {
protected:
    static void SetUpTestSuite() { fonts_ = eng::FontLibrary::createDefault(); }
    static std::shared_ptr<eng::FontLibrary> fonts_;
};
std::shared_ptr<eng::FontLibrary> RealGlyphFitting::fonts_;

TEST_P(RealGlyphFitting, FitsItsBox) {
    ASSERT_TRUE(fonts_) << "DejaVu Sans is needed (fonts-dejavu-core)";
    const RealCase c = GetParam();
    Labels labels(eng::makeTextMeasurer(fonts_));
    eng::TextMesh& t = labels.label(c.text, 0.01f, c.box);
    t.style.font = "DejaVuSans";
    TextMeshExtensions::AdjustFontSize(t, true, true);
    const eng::Vec2 r = t.worldSize();
    EXPECT_LE(r.x, c.box.x) << t.text;
    EXPECT_LE(r.y, c.box.y) << t.text;
    EXPECT_EQ(t.text, c.fitted);
    if (c.grewOnly) {
        EXPECT_TRUE(r.x * 1.1f >= c.box.x || r.y * 1.1f >= c.box.y) << t.text;
    }
}

INSTANTIATE_TEST_SUITE_P(DejaVu, RealGlyphFitting,
                         ::testing::Values(RealCase{"Play", {1.3f, 0.42f}, "Play", true},
                                           RealCase{"Free coins", {0.72f, 0.22f}, "Free coins", false},
                                           RealCase{"Great new items", {0.8f, 0.6f}, "Great\nnew\nitems", false},
                                           // "to" joins "saved"; "gallery" then no longer fits there.
                                           RealCase{"Image saved to gallery", {1.2f, 0.8f}, "Image\nsaved to\ngallery",
                                                    false}));

TEST(TextFitting, RealWidthsDecideWhereAWideWordStops) {
    auto fonts = eng::FontLibrary::createDefault();
    ASSERT_TRUE(fonts);
    Labels labels(eng::makeTextMeasurer(fonts));
    eng::TextMesh& narrow = labels.label("illi", 0.01f, {1.0f, 1.0f});
    eng::TextMesh& wide = labels.label("WMWM", 0.01f, {1.0f, 1.0f});
    TextMeshExtensions::AdjustFontSize(narrow, true, true);
    TextMeshExtensions::AdjustFontSize(wide, true, true);
    EXPECT_GT(narrow.style.characterSize, wide.style.characterSize * 2);
}

// A panel's scale changes box and text alike: the fitted size is the same at
// any scale, a panel scaled to nothing (a buy button before it pops out)
// included, and in the world the text still lies inside its box.
TEST(TextFitting, FitsTheSameUnderAnyParentScale) {
    Labels labels(std::make_unique<eng::FixedAdvanceMeasurer>());
    eng::TextMesh& plain = labels.label("Great new items", 0.01f, {0.8f, 0.6f});
    TextMeshExtensions::AdjustFontSize(plain, true, true);
    for (eng::Vec3 scale : {eng::Vec3(2.6f, 2.6f, 1), eng::Vec3(0, 0, 1), eng::Vec3(2, 1, 1), eng::Vec3(0.5f, 3, 1)}) {
        eng::GameObject& panel = labels.world->scene().create("panel");
        panel.setLocalScale(scale);
        eng::TextMesh& t = labels.label("Great new items", 0.01f, {0.8f, 0.6f});
        t.gameObject().setParent(&panel, false);
        TextMeshExtensions::AdjustFontSize(t, true, true);
        EXPECT_EQ(t.text, plain.text) << scale.x << "," << scale.y;
        EXPECT_FLOAT_EQ(t.style.characterSize, plain.style.characterSize) << scale.x << "," << scale.y;
        const eng::Vec2 r = t.worldSize();
        EXPECT_LE(r.x, 0.8f * scale.x + 1e-6f);
        EXPECT_LE(r.y, 0.6f * scale.y + 1e-6f);
    }
}

// Shaped Arabic is in visual order, its first word rightmost: broken into
// lines, the first word's line goes on top so the label reads top-down.
TEST(TextFitting, RightToLeftLinesReadTopDown) {
    auto fonts = eng::FontLibrary::createDefault();
    ASSERT_TRUE(fonts);
    Labels labels(eng::makeTextMeasurer(fonts));
    eng::TextMesh& t = labels.label(eng::shapeRightToLeft("عملات مجانية جدا"), 0.01f, {0.5f, 0.6f});
    TextMeshExtensions::AdjustFontSize(t, true, true);
    EXPECT_EQ(t.text, eng::shapeRightToLeft("عملات") + "\n" + eng::shapeRightToLeft("مجانية") + "\n" +
                          eng::shapeRightToLeft("جدا"));
    const eng::Vec2 r = t.worldSize();
    EXPECT_LE(r.x, 0.5f);
    EXPECT_LE(r.y, 0.6f);
}

struct OccurrenceCase {
    const char* s;
    const char* match;
    int occurence;
    int index;
};

class IndexOfOccurence : public ::testing::TestWithParam<OccurrenceCase> {};

TEST_P(IndexOfOccurence, CountsFromPositionOne) {
    const OccurrenceCase c = GetParam();
    EXPECT_EQ(TextMeshExtensions::IndexOfOccurence(c.s, c.match, c.occurence), c.index) << c.s << " #" << c.occurence;
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexOfOccurence,
                         ::testing::Values(OccurrenceCase{"A\nB\nC", "\n", 1, 1}, OccurrenceCase{"A\nB\nC", "\n", 2, 3},
                                           OccurrenceCase{"A\nB\nC", "\n", 3, -1},
                                           OccurrenceCase{"A\nB\nC", "\n", 0, -1},
                                           OccurrenceCase{"A\nB\nC", "\n", -1, -1},
                                           // Position 0 is never counted.
                                           OccurrenceCase{"\nA\nB", "\n", 1, 2}, OccurrenceCase{"\n", "\n", 1, -1},
                                           OccurrenceCase{"xaaa", "aa", 2, 2}, OccurrenceCase{"", "\n", 1, -1}));

struct ReplaceCase {
    const char* source;
    int n;
    const char* result;
};

class ReplaceNextOccurence : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceNextOccurence, JoinsTheNthBreak) {
    const ReplaceCase c = GetParam();
    EXPECT_EQ(TextMeshExtensions::ReplaceNextOccurence(c.source, "\n", " ", c.n), c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceNextOccurence,
                         ::testing::Values(ReplaceCase{"A\nB\nC", 2, "A\nB C"}, ReplaceCase{"A\nB\nC", 1, "A B\nC"},
                                           ReplaceCase{"A\nB\nC", 0, "A\nB\nC"}, ReplaceCase{"A\nB\nC", 3, "A\nB\nC"},
                                           ReplaceCase{"\nA", 1, "\nA"}, ReplaceCase{"\nA\nB", 1, "\nA B"}));

}  // namespace
