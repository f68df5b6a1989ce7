/*
 * Checks how eng::FontLibrary finds a glyph for a font name and a code point, goes on to fallback
 * fonts, and draws the glyph into an atlas page the first time it is asked for. The first tests
 * share one library, so glyphs and page versions carry over between them. The failure tests build
 * libraries of their own, from no fonts or from chosen folders, and read the result from the
 * shared eng::Log. They clear the log before counting its lines and switch its echo on again at
 * the end.
 */
#include "engine/text/font_library.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/text/font_measurer.hpp"

namespace {

// Built on the first call and then shared by the tests that use it. It is null when the default
// font is not found, which the first test reports with a hint.
std::shared_ptr<eng::FontLibrary> fonts() {
    static auto lib = eng::FontLibrary::createDefault();
    return lib;
}

// Highest coverage inside a glyph's atlas rectangle.
int maxCoverage(eng::FontLibrary& lib, const eng::Glyph& g) {
    // Glyphs without ink, such as the space, have page -1, for which at() throws, so callers must
    // pass a glyph that has a page.
    const auto& page = *lib.pages().at(static_cast<size_t>(g.page));
    const int s = page.width();
    int best = 0;
    // Atlas coordinates are fractions of the page: on a page 1024 wide, v0 = 0.25 starts at row
    // 256. The width scales the rows too, which fits square pages. Pixels take four bytes, and
    // coverage is read from the last one.
    for (int y = static_cast<int>(g.v0 * s); y < static_cast<int>(g.v1 * s); ++y)
        for (int x = static_cast<int>(g.u0 * s); x < static_cast<int>(g.u1 * s); ++x)
            best = std::max(best, static_cast<int>(page.pixels()[(static_cast<size_t>(y) * s + x) * 4 + 3]));
    return best;
}

TEST(FontLibrary, FindsTheDefaultChain) {
    ASSERT_NE(fonts(), nullptr) << "DejaVu Sans should be installed (scripts/deps)";
    EXPECT_TRUE(fonts()->hasFont("DejaVuSans"));
    EXPECT_TRUE(fonts()->hasFont("WenQuanYiMicroHei"));
    EXPECT_TRUE(fonts()->hasFont("Default"));
    EXPECT_GT(fonts()->lineHeight(), eng::FontLibrary::kRasterSize * 0.9f);
}

TEST(FontLibrary, RasterisesGlyphsIntoTheAtlas) {
    auto& lib = *fonts();
    // Latin, Greek, Cyrillic and Arabic from DejaVu; Chinese and Korean from the fallback.
    for (char32_t c : {U'A', U'ж', U'Ω', char32_t{0xFEE1}, U'中', U'한'}) {
        const eng::Glyph* g = lib.glyph("", c);
        ASSERT_NE(g, nullptr) << static_cast<unsigned>(c);
        EXPECT_GE(g->page, 0);
        EXPECT_GT(g->advance, 0);
        // Full coverage is 255; more than 200 somewhere in the rectangle shows that ink was really
        // drawn and not just space set aside.
        EXPECT_GT(maxCoverage(lib, *g), 200) << static_cast<unsigned>(c);
    }
    const eng::Glyph* space = lib.glyph("", U' ');
    ASSERT_NE(space, nullptr);
    // A space has nothing to draw, so it takes no place in the atlas but still moves the pen on.
    EXPECT_EQ(space->page, -1);
    EXPECT_GT(space->advance, 0);
}

TEST(FontLibrary, NamedFontComesFirstInTheChain) {
    auto& lib = *fonts();
    // The two fonts draw Latin letters with different advances.
    const eng::Glyph* dejavu = lib.glyph("DejaVuSans", U'm');
    const eng::Glyph* wqy = lib.glyph("WenQuanYiMicroHei", U'm');
    ASSERT_TRUE(dejavu && wqy);
    EXPECT_NE(dejavu->advance, wqy->advance);
    // An unknown name is the default font.
    EXPECT_EQ(lib.glyph("NoSuchFont", U'm')->advance, dejavu->advance);
}

TEST(FontLibrary, NewGlyphsRaiseThePageVersion) {
    auto& lib = *fonts();
    // Makes sure page 0 exists, as at(0) would throw when this test runs alone.
    lib.glyph("", U'x');
    const uint64_t before = lib.pages().at(0)->version();
    // This letter must not be used with the shared library by an earlier test: once cached, it
    // would no longer raise the version.
    lib.glyph("", U'ŵ');
    EXPECT_GT(lib.pages().at(0)->version(), before);
    const uint64_t after = lib.pages().at(0)->version();
    lib.glyph("", U'ŵ');   // cached: nothing changes
    EXPECT_EQ(lib.pages().at(0)->version(), after);
}

TEST(FontLibrary, MissingFontFileIsLoggedNotFatal) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    eng::FontLibrary lib;
    EXPECT_FALSE(lib.addFont("Gone", "/nonexistent/Gone.ttf"));
    // A library without fonts answers null and logs nothing more, so the failed addFont stays the
    // only line.
    EXPECT_EQ(lib.glyph("", U'A'), nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("/nonexistent/Gone.ttf"), std::string::npos);
    eng::Log::setEcho(true);
}

TEST(FontLibrary, NoFontsMeansTheFixedMeasurer) {
    auto m = eng::makeTextMeasurer(nullptr);
    eng::TextStyle style;
    EXPECT_EQ(m->measure("abcd", style), eng::FixedAdvanceMeasurer().measure("abcd", style));
}

}  // namespace

namespace {

// The single error must name both the font and the folder searched, so that a player's log is
// enough to see what is missing. The null library then goes straight into makeTextMeasurer, which
// accepts it.
TEST(FontLibraryMissing, NoDefaultFontIsOneClearErrorAndTheFixedMeasurer) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    const auto empty = std::filesystem::temp_directory_path() / "atelier_no_fonts";
    std::filesystem::create_directories(empty);
    auto lib = eng::FontLibrary::createFromFolders({empty});
    EXPECT_EQ(lib, nullptr);
    ASSERT_EQ(eng::Log::lines().size(), 1u);
    EXPECT_NE(eng::Log::lines()[0].find("DejaVuSans"), std::string::npos);
    EXPECT_NE(eng::Log::lines()[0].find("atelier_no_fonts"), std::string::npos);
    auto m = eng::makeTextMeasurer(lib);
    EXPECT_EQ(m->measure("ab", {}), eng::FixedAdvanceMeasurer().measure("ab", {}));
    eng::Log::setEcho(true);
}

TEST(FontLibraryMissing, WithoutTheFallbackFontLatinStillWorks) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    auto lib = eng::FontLibrary::createFromFolders({"/usr/share/fonts/truetype/dejavu"});
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(eng::Log::lines().size(), 1u);   // a warning about the missing CJK font
    EXPECT_NE(lib->glyph("", U'A'), nullptr);
    // A letter that no font in the chain has gives null, not a substitute glyph, so callers must
    // check.
    EXPECT_EQ(lib->glyph("", U'中'), nullptr);
    eng::Log::setEcho(true);
}

TEST(FontLibraryMissing, AFolderThatCannotBeLookedAtIsPassedOver) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    const std::filesystem::path unreadable = std::filesystem::temp_directory_path() / std::string(300, 'x');   // name too long
    // Declared outside the macro, whose statement runs in a block of its own, so the library can
    // still be checked afterwards.
    std::shared_ptr<eng::FontLibrary> lib;
    // Looking up such a path fails with an error instead of "not found", which the throwing
    // std::filesystem calls turn into an exception. The good folder after it must still be
    // searched.
    EXPECT_NO_THROW(lib = eng::FontLibrary::createFromFolders({unreadable, "/usr/share/fonts/truetype/dejavu"}));
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib->glyph("", U'A'), nullptr);
    eng::Log::setEcho(true);
}

}  // namespace
