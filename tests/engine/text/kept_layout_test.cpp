// A text object keeps its layout: a change of its text, of a style field
// that moves glyphs or of the font library lays it out again, the same as a
// fresh layout; nothing else does.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/render_context.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/text/text_layout.hpp"

namespace {

const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Its letters have other advances than DejaVu Sans, so a switch to this font shows in the layout.
const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* kCjk = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// The font measurer, counting the layouts it is asked for.
class CountingMeasurer final : public eng::TextMeasurer {
public:
    explicit CountingMeasurer(std::shared_ptr<eng::FontLibrary> fonts) : inner_(std::move(fonts)) {}
    eng::Vec2 measure(const std::string& s, const eng::TextStyle& style) const override { return inner_.measure(s, style); }
    // Only layouts are counted; measure() goes to the inner measurer and leaves the count alone.
    eng::TextLayout layout(const std::string& s, const eng::TextStyle& style, bool glyphs) const override {
        ++layouts;
        return inner_.layout(s, style, glyphs);
    }
    // The key and the change count are passed on unchanged, so a text sees the same fonts here as
    // through a plain FontMeasurer over the same library. The test with another measurer depends
    // on that.
    const void* layoutKey() const override { return inner_.layoutKey(); }
    uint64_t changeCount() const override { return inner_.changeCount(); }
    // Mutable because layout() is const in the interface but has to count.
    mutable int layouts = 0;

private:
    eng::FontMeasurer inner_;
};

// Numbers are compared exactly, since the same text, style and fonts should give the very same
// result. The atlas position of each quad is included, so a glyph taken from another font is
// noticed even where its box is the same.
bool sameLayout(const eng::TextLayout& a, const eng::TextLayout& b) {
    if (a.quads.size() != b.quads.size() || a.size != b.size || a.blockMin != b.blockMin || a.lines != b.lines)
        return false;
    for (size_t i = 0; i < a.quads.size(); ++i)
        if (a.quads[i].min != b.quads[i].min || a.quads[i].max != b.quads[i].max ||
            a.quads[i].uvMin != b.quads[i].uvMin || a.quads[i].codepoint != b.quads[i].codepoint)
            return false;
    return true;
}

// A text object in a real scene, wired to the counting measurer, so a test can tell a kept layout
// from one made again with the same result.
class KeptLayout : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fonts_->addFont("DejaVuSans", kDejaVu));
        ASSERT_TRUE(fonts_->addFont("Mono", kDejaVuMono));
        // The text names its font through an alias, so a test can change the font behind it
        // without touching the style.
        fonts_->addAlias("Label", "DejaVuSans");
        // Calls that take no measurer, such as localSize() and worldBounds(), have to find theirs
        // through the scene's context.
        scene_.context().provide(&render_);
        text_.text = "Summer dress";
        text_.style.font = "Label";
        text_.style.alignment = eng::TextAlignment::Left;
    }
    // The kept layout matches a fresh one, and it was made `made` times so far.
    void expectFresh(const std::string& what, int made) {
        // The fresh layout below comes straight from layoutText and is not counted. The count is
        // read last, so it also shows that localSize() made no further layout.
        const eng::TextLayout& kept = text_.layout(measurer_, true);
        EXPECT_TRUE(sameLayout(kept, eng::layoutText(*fonts_, text_.text, text_.style))) << what << ": stale layout";
        EXPECT_EQ(text_.localSize(), kept.size) << what;
        EXPECT_EQ(measurer_.layouts, made) << what;
    }

    // The order of these members matters: each is built from those above it, the measurer from the
    // fonts, the render context from the measurer and the text from the scene's object.
    std::shared_ptr<eng::FontLibrary> fonts_ = std::make_shared<eng::FontLibrary>();
    CountingMeasurer measurer_{fonts_};
    eng::RenderContext render_{1280, 720, &measurer_, nullptr, 1};
    eng::Scene scene_;
    eng::GameObject& object_ = scene_.create("Label");
    eng::TextMesh& text_ = object_.addComponent<eng::TextMesh>();
};

TEST_F(KeptLayout, EachChangeOfTextStyleOrFontsLaysOutAgain) {
    using Change = std::function<void(eng::TextMesh&, eng::FontLibrary&)>;
    // The changes add up, so their order matters. Line spacing needs the two-line text to show at
    // all, and alignment then needs those two lines of unequal width. "font" shows only because
    // the alias has moved to Mono before it, and "font replaced" only because the style names
    // DejaVuSans by then.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"text", [](eng::TextMesh& t, eng::FontLibrary&) { t.text = "Summer dresses"; }},
        {"font size", [](eng::TextMesh& t, eng::FontLibrary&) { t.style.fontSize = 24; }},
        {"line spacing", [](eng::TextMesh& t, eng::FontLibrary&) { t.text = "Two\nlines", t.style.lineSpacing = 2; }},
        {"anchor", [](eng::TextMesh& t, eng::FontLibrary&) { t.style.anchor = eng::TextAnchor::UpperLeft; }},
        {"alignment", [](eng::TextMesh& t, eng::FontLibrary&) { t.style.alignment = eng::TextAlignment::Right; }},
        // Changes of the library alone: the text's own style stays.
        {"alias moved", [](eng::TextMesh&, eng::FontLibrary& f) { f.addAlias("Label", "Mono"); }},
        {"font", [](eng::TextMesh& t, eng::FontLibrary&) { t.style.font = "DejaVuSans"; }},
        {"font replaced", [](eng::TextMesh&, eng::FontLibrary& f) { f.addFont("DejaVuSans", kDejaVuMono); }},
    };
    int made = 0;
    expectFresh("first", ++made);
    for (const auto& [what, change] : changes) {
        // A copy, not a reference, because the change below replaces the kept layout.
        const eng::TextLayout before = text_.layout(measurer_, true);
        change(text_, *fonts_);
        expectFresh(what, made + 1);
        // Taken from the counter instead of adding one, so a case that fails does not make the
        // later ones fail with it.
        made = measurer_.layouts;
        EXPECT_FALSE(sameLayout(before, text_.layout(measurer_, true))) << what << ": the change shows in the layout";
        expectFresh(std::string(what) + ", nothing changed since", made);
    }
}

TEST_F(KeptLayout, CharacterSizeColourTransformAndBoundsKeepTheLayout) {
    expectFresh("first", 1);
    text_.style.characterSize = 0.25f;
    text_.color = eng::Color(1, 0, 0, 1);
    object_.setLocalPosition(eng::Vec3(3, 1, 0));
    object_.setLocalScale(eng::Vec3(2, 2, 1));
    eng::Vec3 lo, hi;
    text_.worldBounds(lo, hi);
    text_.worldSize();
    // Character size and object scale are applied on top of the layout: a local width of 8 becomes
    // 8 * 0.25 * 2 = 4. The move shifts both ends alike and drops out of the difference.
    EXPECT_FLOAT_EQ(hi.x - lo.x, text_.localSize().x * 0.25f * 2);
    expectFresh("after character size, colour, move and scale", 1);
}

TEST_F(KeptLayout, AMeasuredSizeIsCompletedWithGlyphsWhenDrawn) {
    // Asking for the size makes the first layout, without glyphs; the next line is answered from
    // it. Drawing needs the glyphs and makes the second, which gives the count of 2.
    EXPECT_EQ(text_.localSize(), eng::layoutText(*fonts_, text_.text, text_.style, false).size);
    EXPECT_TRUE(text_.layout(measurer_, false).quads.empty());
    expectFresh("drawn", 2);
    text_.localSize();
    EXPECT_EQ(measurer_.layouts, 2);   // the drawn layout answers sizes too
}

TEST_F(KeptLayout, ALetterNoFontHadShowsOnceAFontWithItIsAdded) {
    text_.text = "A\xE4\xB8\xAD";   // "A" and a CJK letter DejaVu Sans lacks
    // A letter that no font has gets no quad, so only "A" is there.
    EXPECT_EQ(text_.layout(measurer_, true).quads.size(), 1u);
    // The text and its style stay as they are; the library's change alone must make the kept
    // layout out of date.
    ASSERT_TRUE(fonts_->addFont("Fallback", kCjk));
    EXPECT_EQ(text_.layout(measurer_, true).quads.size(), 2u);
    expectFresh("fallback added", 2);
}

TEST_F(KeptLayout, AnotherMeasurerOverTheSameFontsSharesTheLayout) {
    expectFresh("first", 1);
    eng::FontMeasurer other(fonts_);
    // Layouts made by this measurer are not counted. The sharing shows in the next line, where the
    // counting measurer is still not asked again.
    text_.layout(other, true);
    expectFresh("asked through another measurer of the same fonts", 1);
    eng::FixedAdvanceMeasurer fixed;
    EXPECT_EQ(text_.layout(fixed, false).size, fixed.measure(text_.text, text_.style));
    // A text keeps one layout at a time: the fixed-advance one took the place of the font's, so
    // coming back costs a second layout.
    expectFresh("back from the fixed-advance measurer", 2);
}

}  // namespace
