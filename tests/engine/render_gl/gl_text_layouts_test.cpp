// Kept text layouts: unchanged text is laid out once; any change of its
// text, its style or the font library lays it out again, the same as a
// fresh layout.
#include "engine/render/gl/gl_text_layouts.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/text/font_library.hpp"

namespace {

// Compares exactly, without a tolerance, so a kept layout must equal a fresh one bit for bit. The
// quad counts are compared first because the loop indexes both lists by the length of a.
bool sameLayout(const eng::TextLayout& a, const eng::TextLayout& b) {
    if (a.quads.size() != b.quads.size() || a.size != b.size || a.blockMin != b.blockMin || a.lines != b.lines)
        return false;
    for (size_t i = 0; i < a.quads.size(); ++i)
        if (a.quads[i].min != b.quads[i].min || a.quads[i].max != b.quads[i].max ||
            a.quads[i].uvMin != b.quads[i].uvMin || a.quads[i].codepoint != b.quads[i].codepoint)
            return false;
    return true;
}

class TextLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = eng::FontLibrary::createDefault();
        ASSERT_NE(fonts_, nullptr);
        text_.text = "Summer dress";
        text_.style.alignment = eng::TextAlignment::Left;
    }
    std::shared_ptr<eng::FontLibrary> fonts_;
    // The text and the cache are members, so every test starts with its own cache and a
    // layoutsMade() count of zero.
    eng::TextMesh text_;
    eng::GlTextLayouts layouts_;
};

TEST_F(TextLayouts, UnchangedTextIsLaidOutOnce) {
    for (int frame = 0; frame < 5; ++frame) {
        // The frame number moves on while the text stays the same, so a new frame alone must not
        // cause a new layout.
        const eng::TextLayout& got = layouts_.get(*fonts_, text_, frame);
        EXPECT_TRUE(sameLayout(got, eng::layoutText(*fonts_, text_.text, text_.style)));
    }
    EXPECT_EQ(layouts_.layoutsMade(), 1);
}

TEST_F(TextLayouts, EachChangeLaysTheTextOutAgain) {
    // The changes pile up: text_ is not reset between them, so each entry must differ from the
    // value left by SetUp and the entries before it. Alignment, for example, starts as Left and
    // becomes Right here.
    const std::vector<std::pair<const char*, std::function<void(eng::TextMesh&)>>> changes = {
        {"text", [](eng::TextMesh& t) { t.text = "Summer dresses"; }},
        {"font size", [](eng::TextMesh& t) { t.style.fontSize = 24; }},
        {"character size", [](eng::TextMesh& t) { t.style.characterSize = 0.5f; }},
        {"line spacing", [](eng::TextMesh& t) { t.style.lineSpacing = 2; }},
        {"anchor", [](eng::TextMesh& t) { t.style.anchor = eng::TextAnchor::UpperLeft; }},
        {"alignment", [](eng::TextMesh& t) { t.style.alignment = eng::TextAlignment::Right; }},
        {"font", [](eng::TextMesh& t) { t.style.font = "fallBackFont"; }},
    };
    int64_t frame = 0;
    layouts_.get(*fonts_, text_, frame++);
    int64_t made = layouts_.layoutsMade();
    for (const auto& [what, change] : changes) {
        change(text_);
        const eng::TextLayout& got = layouts_.get(*fonts_, text_, frame++);
        // The first get makes layout 1 and the seven changes bring the count to 8. The name of the
        // change is printed because the loop shares one assertion.
        EXPECT_EQ(layouts_.layoutsMade(), ++made) << what;
        EXPECT_TRUE(sameLayout(got, eng::layoutText(*fonts_, text_.text, text_.style))) << what;
        // A second get with the same text shows that the entry now remembers the changed values,
        // and does not merely differ from the old ones.
        layouts_.get(*fonts_, text_, frame++);
        EXPECT_EQ(layouts_.layoutsMade(), made) << what << ": laid out again with nothing changed";
    }
}

TEST_F(TextLayouts, AnotherFontLibraryLaysOutAgain) {
    layouts_.get(*fonts_, text_, 0);
    auto other = eng::FontLibrary::createDefault();
    ASSERT_NE(other, nullptr);
    // The text is untouched and both libraries come from the same factory, so a second layout can
    // only be due to the library being a different object.
    layouts_.get(*other, text_, 1);
    EXPECT_EQ(layouts_.layoutsMade(), 2);
}

TEST_F(TextLayouts, PurgeDropsEntriesNotUsedSince) {
    eng::TextMesh other;
    other.text = "Coat";
    layouts_.get(*fonts_, text_, 10);
    layouts_.get(*fonts_, other, 20);
    // The entries were last used at frames 10 and 20, so a limit of 15 drops the first and keeps
    // the second.
    layouts_.purge(15);
    EXPECT_EQ(layouts_.size(), 1u);
    layouts_.get(*fonts_, other, 21);   // still kept
    EXPECT_EQ(layouts_.layoutsMade(), 2);
    layouts_.get(*fonts_, text_, 22);   // dropped: laid out afresh
    EXPECT_EQ(layouts_.layoutsMade(), 3);
}

}  // namespace
