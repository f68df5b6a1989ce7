// Every shipped language file renders with the font the game picks for it:
// each text (shaped first for Arabic) is laid out as the renderer draws it,
// and every letter must come from the chosen font itself, not from a
// last-resort face that happens to have it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iomanip>
#include <sstream>

#include "engine/core/files.hpp"
#include "engine/core/json.hpp"
#include "engine/core/xml.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/utf8.hpp"
#include "game/localisation/language_manager.hpp"

namespace fs = std::filesystem;

namespace {

// The shipped content in the source tree, not the test fixtures, so the test sees the files the
// game uses.
fs::path contentDir() { return fs::path(ATELIER_SOURCE_DIR) / "content"; }

// The LanguageManager settings of the game's own scene (its three fonts).
eng::Json managerSettings() {
    const auto text = eng::readFile(contentDir() / "Scene" / "Atelier.json");
    if (!text) return {};
    // Stays a non-object when the scene has no such component, which the caller's is_object()
    // check turns into a failure.
    eng::Json found;
    // A std::function, because the lambda calls itself for the children. Missing "components" or
    // "children" count as empty arrays, and with several matches the last one visited wins, an
    // object coming before its children.
    std::function<void(const eng::Json&)> walk = [&](const eng::Json& o) {
        for (const auto& c : o.value("components", eng::Json::array()))
            if (c.value("type", "") == "LanguageManager") found = c;
        for (const auto& child : o.value("children", eng::Json::array())) walk(child);
    };
    const eng::Json scene = eng::Json::parse(*text);
    for (const auto& o : scene["objects"]) walk(o);
    return found;
}

// Pads to at least four digits: the letter A gives U+0041, while a code point such as 1F600 keeps
// all five. The cast makes the stream print a number.
std::string hex(char32_t c) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << static_cast<uint32_t>(c);
    return s.str();
}

// The characters for which no quad is expected. Other kinds of space, such as a no-break space,
// count as letters here and need both a glyph and a quad.
bool isBlank(char32_t c) { return c == U' ' || c == U'\n' || c == U'\r' || c == U'\t'; }

}  // namespace

TEST(LanguageFiles, EveryTextRendersWithTheChosenFont) {
    auto fonts = eng::FontLibrary::createDefault(contentDir());
    ASSERT_TRUE(fonts) << "DejaVu Sans is needed (fonts-dejavu-core)";
    const eng::Json settings = managerSettings();
    ASSERT_TRUE(settings.is_object()) << "no LanguageManager in the scene";
    LanguageManager::reset();
    LanguageManager rules;
    // A key missing from the scene keeps the component's own default font name.
    rules.regularFont = settings.value("regularFont", rules.regularFont);
    rules.fallBackFont = settings.value("fallBackFont", rules.fallBackFont);
    rules.koreanFont = settings.value("koreanFont", rules.koreanFont);

    int files = 0;
    for (const auto& entry : fs::directory_iterator(contentDir() / "XML")) {
        const std::string stem = entry.path().stem().string();
        if (stem.rfind("Language_", 0) != 0) continue;
        ++files;
        // Only "Language" is cut off, so the underscore stays: "Language_en" gives "_en", the form
        // fontFor takes.
        const std::string code = stem.substr(std::string("Language").size());
        const std::string font = rules.fontFor(code);
        ASSERT_TRUE(fonts->hasFont(font)) << code << ": font " << font << " is not defined";
        const auto doc = eng::XmlDocument::parse(eng::readFile(entry.path()).value_or(""));
        ASSERT_TRUE(doc.ok()) << entry.path() << ": " << doc.error();
        const auto elements = doc.root().children();
        // Extra elements are accepted, but a file with too few would leave some of the game's
        // texts without a translation.
        EXPECT_GE(elements.size(), static_cast<size_t>(LanguageManager::kTextCount)) << code;
        for (const auto& element : elements) {
            // Shaping comes before both checks, so coverage is asked for the joined letter forms
            // that are drawn, not for the plain letters in the file.
            const std::string text = code == "_ar" ? eng::shapeRightToLeft(element.text()) : element.text();
            eng::TextStyle style;
            style.font = font;
            const eng::TextLayout layout = eng::layoutText(*fonts, text, style);
            size_t inked = 0;
            for (char32_t c : eng::utf8::decode(text)) {
                if (isBlank(c)) continue;
                ++inked;
                EXPECT_TRUE(fonts->covers(font, c))
                    << code << " <" << element.name() << ">: " << hex(c) << " is not in " << font;
            }
            // Complements the coverage check by counting what layout produced: "Play now" has
            // eight characters, seven of them not blank, so seven quads are expected.
            EXPECT_EQ(layout.quads.size(), inked) << code << " <" << element.name() << ">: a letter was not drawn";
        }
    }
    // Without a lower bound the test would pass with nothing checked if no file name matched.
    EXPECT_GE(files, 10);
}

// The rule itself, on the game's three fonts.
TEST(LanguageFiles, FontRuleByCode) {
    LanguageManager::reset();
    LanguageManager rules;
    // Expected values are read from the members themselves, so this tests which font a code
    // selects, whatever the fonts are called.
    for (const char* code : {"_srb", "_rus", "_zh", "_jp", "_gre", "_ar", "_pol", "_tur"})
        EXPECT_EQ(rules.fontFor(code), rules.fallBackFont) << code;
    EXPECT_EQ(rules.fontFor("_kor"), rules.koreanFont);
    EXPECT_EQ(rules.fontFor("_en"), rules.regularFont);
}
