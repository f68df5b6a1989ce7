// Text drawn from the glyph atlases: where its bounds say, and Arabic in
// visual order.
#include "engine/core/log.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/utf8.hpp"
#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::Vec2;
using eng::Vec3;

struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;   // inclusive, rows from the top
    bool empty() const { return x1 < 0; }
};

class GlText : public GlTest {
protected:
    static void SetUpTestSuite() {
        GlTest::SetUpTestSuite();
        fonts_ = eng::FontLibrary::createDefault();
    }
    void SetUp() override {
        GlTest::SetUp();
        ASSERT_NE(fonts_, nullptr);
        renderer_ = makeRenderer(0, fonts_);
        ASSERT_NE(renderer_, nullptr);
        camera();
    }
    eng::TextMesh& text(const std::string& s, Vec3 pos, eng::TextAnchor anchor, float size) {
        auto& o = scene_->create("Text");
        o.setPosition(pos);
        auto& t = o.addComponent<eng::TextMesh>();
        t.text = s;
        t.style.anchor = anchor;
        t.style.alignment = eng::TextAlignment::Left;
        t.style.characterSize = size;
        return t;
    }
    bool ink(int x, int y) const { return at(x, y)[0] > 128; }
    Box inkBox() const {
        Box b;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (ink(x, y)) b = Box{std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        return b;
    }
    std::vector<bool> inkMask() const {
        std::vector<bool> m;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) m.push_back(ink(x, y));
        return m;
    }
    static std::shared_ptr<eng::FontLibrary> fonts_;
    std::unique_ptr<eng::Renderer> renderer_;
};
std::shared_ptr<eng::FontLibrary> GlText::fonts_;

// Share of the ink of `part` that is also ink in `whole`.
double covered(const std::vector<bool>& part, const std::vector<bool>& whole) {
    int n = 0, in = 0;
    for (size_t i = 0; i < part.size(); ++i)
        if (part[i]) {
            ++n;
            in += whole[i];
        }
    return n ? static_cast<double>(in) / n : 0.0;
}

TEST_F(GlText, TextIsDrawnInsideItsMeasuredBounds) {
    w_ = 128;   // a wide frame: 64 pixels per world unit across and up
    h_ = 128;
    auto& t = text("Hello", Vec3(0.1f, -0.2f, 0), eng::TextAnchor::MiddleCenter, 0.3f);
    draw(*renderer_);
    const eng::TextLayout l = eng::layoutText(*fonts_, t.text, t.style);
    // World rectangle of the bounds, then pixels (the view spans -1…1 on both axes).
    const Vec2 lo = Vec2(0.1f, -0.2f) + l.blockMin * 0.3f, hi = lo + l.size * 0.3f;
    auto px = [&](float x) { return (x + 1) * 0.5f * static_cast<float>(w_); };
    auto row = [&](float y) { return (1 - (y + 1) * 0.5f) * static_cast<float>(h_); };
    const Box b = inkBox();
    ASSERT_FALSE(b.empty()) << "no text drawn";
    EXPECT_GE(b.x0, px(lo.x) - 2);
    EXPECT_LE(b.x1, px(hi.x) + 2);
    EXPECT_GE(b.y0, row(hi.y) - 2);
    EXPECT_LE(b.y1, row(lo.y) + 2);
    // And it fills them: the ink spans most of the width and the letters' height.
    EXPECT_GT(b.x1 - b.x0, 0.85f * (px(hi.x) - px(lo.x)));
    EXPECT_GT(b.y1 - b.y0, 0.5f * (row(lo.y) - row(hi.y)));
}

TEST_F(GlText, AnchorAndColourApply) {
    auto& t = text("T", Vec3(-0.5f, 0.5f, 0), eng::TextAnchor::UpperLeft, 1.0f);
    t.color = eng::Color{0.8f, 0.2f, 0.1f, 1};
    draw(*renderer_);
    const Box b = inkBox();
    ASSERT_FALSE(b.empty());
    // The upper-left corner of the block is at the object: ink starts right of and below it.
    EXPECT_GE(b.x0, 16 - 1);
    EXPECT_GE(b.y0, 16 - 1);
    EXPECT_LT(b.x0, 16 + 6);
    EXPECT_LT(b.y0, 16 + 8);
    RGBA brightest{0, 0, 0, 0};   // a pixel fully inside a stroke
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x)
            if (at(x, y)[0] > brightest[0]) brightest = at(x, y);
    EXPECT_TRUE(near(brightest, {204, 51, 26, 255}, 8));
}

TEST_F(GlText, ShapedArabicIsDrawnJoinedRightToLeft) {
    const std::string shaped = eng::shapeRightToLeft("سلام");
    auto render = [&](const std::string& s) {
        scene_ = std::make_unique<eng::Scene>();
        camera();
        text(s, Vec3(-0.9f, 0.5f, 0), eng::TextAnchor::UpperLeft, 0.5f);
        draw(*renderer_);
        return inkMask();
    };
    const auto word = render(shaped);
    const auto meemAlone = render("\uFEE1");   // isolated meem: the word's last letter
    const auto seenAlone = render("\uFEB3");   // initial seen: the word's first letter
    // Drawn from the same pen position, the last logical letter is the word's leftmost glyph.
    EXPECT_GT(covered(meemAlone, word), 0.9);
    EXPECT_LT(covered(seenAlone, word), 0.6);
    // The unshaped string would draw separate isolated letters starting with seen.
    EXPECT_NE(render("سلام"), word);
}

TEST_F(GlText, WithoutFontsTextIsSkippedQuietly) {
    // A missing font was said once, when the font library was looked for;
    // the renderer then draws everything else and adds nothing to the log.
    eng::Log::clear();
    auto r = makeRenderer(0, nullptr);
    ASSERT_NE(r, nullptr);
    text("Hello", Vec3(0, 0, 0), eng::TextAnchor::MiddleCenter, 0.5f);
    quad("Tile", Vec3(0, -0.8f, 0), material("Unlit", eng::Color{0, 1, 0, 1}), 0.3f);
    draw(*r);
    draw(*r);
    EXPECT_TRUE(eng::Log::lines().empty());
    EXPECT_TRUE(near(at(32, 32), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(32, 58), {0, 255, 0, 255}));
}

// A line of each of the game's languages, as its language file has it.
struct LanguageLine {
    const char* language;
    const char* text;
};
const LanguageLine kLanguageLines[] = {
    {"en", "Great new items 1000"},
    {"ar", "المكافآت اليومية"},
    {"ar", "انظروا إلى الأزياء؟ brightlook.app"},
    {"gre", "Ημερήσιες ανταμοιβές"},
    {"rus", "Ежедневные награды"},
    {"srb", "Сјајни нови комади"},
    {"pol", "Świetne nowe ubrania, żółć"},
    {"tur", "Günlük ödüller, İğneşı"},
    {"zh", "每日奖励 图片已保存到相册"},
    {"jp", "素敵な新アイテム デイリーボーナス"},
    {"kor", "멋진 신상 아이템 일일 보상"},
};

TEST_F(GlText, EveryLanguageOfTheGameIsDrawnWithAllItsLetters) {
    w_ = 512;
    h_ = 352;   // 11 lines of 32 pixels
    constexpr float kLine = 2.0f / 11.0f;   // world height of a line (the view is 2 high)
    const float aspect = static_cast<float>(w_) / static_cast<float>(h_);
    std::vector<std::string> shaped;
    for (size_t i = 0; i < std::size(kLanguageLines); ++i) {
        shaped.push_back(eng::shapeRightToLeft(kLanguageLines[i].text));
        const float top = 1.0f - kLine * static_cast<float>(i);
        text(shaped.back(), Vec3(-0.97f, top, 0), eng::TextAnchor::UpperLeft, kLine * 0.9f);
    }
    draw(*renderer_);
    saveForLooking(pixels_, "languages.png");
    for (size_t i = 0; i < shaped.size(); ++i) {
        SCOPED_TRACE(std::string(kLanguageLines[i].language) + ": " + kLanguageLines[i].text);
        // Every letter has a glyph somewhere in the chain.
        for (char32_t c : eng::utf8::decode(shaped[i])) {
            const eng::Glyph* g = fonts_->glyph("", c);
            ASSERT_NE(g, nullptr) << "no font has U+" << std::hex << static_cast<unsigned>(c);
            if (c != U' ') {
                EXPECT_GE(g->page, 0) << "U+" << std::hex << static_cast<unsigned>(c);
            }
        }
        // The line's band has ink from its start to where its measured width
        // ends (the view is 2 high and `aspect` times as wide).
        eng::TextStyle style;
        const float width = eng::layoutText(*fonts_, shaped[i], style).size.x * kLine * 0.9f;
        auto px = [&](float x) { return static_cast<int>((x / aspect + 1.0f) * 0.5f * static_cast<float>(w_)); };
        Box b;
        for (int y = static_cast<int>(i) * 32; y < static_cast<int>(i + 1) * 32; ++y)
            for (int x = 0; x < w_; ++x)
                if (ink(x, y)) b = Box{std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(b.x0, px(-0.97f), 4);
        EXPECT_NEAR(b.x1, px(-0.97f + width), 4);
    }
}

}  // namespace
}  // namespace gltest
