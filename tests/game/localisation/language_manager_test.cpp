// Choosing a language: its file's texts, the font that draws it, the labels
// restyled and fitted, and what happens when a language cannot be used.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "game/localisation/language_manager.hpp"
#include "tests/game/localisation/language_fixture.hpp"

using gametest::Languages;

namespace {

const char* const kLabels[] = {"Free coins tekst", "Play", "Collect", "Share"};

// A fitted label's text with its line breaks back to spaces.
std::string unbroken(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

int logLines(const std::string& part) {
    const auto& lines = eng::Log::lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class LanguageManagerTest : public Languages {
protected:
    // Every fixed label: the font and its material, and its text fitted inside its box.
    void expectLabels(const std::string& font) {
        for (const char* name : kLabels) {
            eng::TextMesh& text = label(name);
            EXPECT_EQ(text.style.font, font) << name;
            ASSERT_TRUE(text.sharedMaterial()) << name;
            EXPECT_EQ(text.sharedMaterial()->name, font + " Material") << name;
            eng::Vec3 min, max;
            text.gameObject().getComponent<eng::BoxCollider>()->worldBounds(min, max);
            const eng::Vec2 r = text.worldSize();
            EXPECT_LE(r.x, max.x - min.x) << name;
            EXPECT_LE(r.y, max.y - min.y) << name;
            EXPECT_NE(text.style.characterSize, 0.01f) << name << " was not fitted";
        }
    }
};

}  // namespace

TEST_F(LanguageManagerTest, FirstStartTakesTheEnglishFileAndTheRegularFont) {
    open();
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_EQ(LanguageManager::play, "Play (file)");
    EXPECT_EQ(LanguageManager::buy, "Buy (file)");
    EXPECT_EQ(unbroken(label("Play").text), "Play (file)");
    EXPECT_EQ(unbroken(label("Share").text), "Share (file)");
    EXPECT_EQ(manager().chosenFont, "Fixture Regular");
    expectLabels("Fixture Regular");
    EXPECT_EQ(storedLanguage(), "<none>");   // stored only when the player picks one
}

struct StoredCase {
    const char* code;
    const char* font;
    const char* rawPlay;   // the file's text at position 1
    bool shaped;
};

class StoredLanguage : public LanguageManagerTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLanguage, TextsAndFontFollowTheCode) {
    const StoredCase c = GetParam();
    open(c.code);
    EXPECT_EQ(LanguageManager::chosenLanguage, c.code);
    EXPECT_EQ(manager().chosenFont, c.font);
    EXPECT_EQ(LanguageManager::play, c.shaped ? eng::shapeRightToLeft(c.rawPlay) : std::string(c.rawPlay));
    EXPECT_EQ(unbroken(label("Play").text), LanguageManager::play);
    expectLabels(c.font);
}

INSTANTIATE_TEST_SUITE_P(Codes, StoredLanguage,
                         ::testing::Values(StoredCase{"_en", "Fixture Regular", "Play (file)", false},
                                           // "_ar" is one of badLanguages: the fallback font, shaped texts.
                                           StoredCase{"_ar", "Fixture Fallback", "العب 12", true},
                                           StoredCase{"_kor", "Fixture Korean", "플레이", false},
                                           StoredCase{"_srb", "Fixture Fallback", "Играј", false}));

TEST_F(LanguageManagerTest, ArabicIsJoinedReversedAndKeepsWesternDigits) {
    open("_ar");
    const std::string& play = LanguageManager::play;
    EXPECT_NE(play.find("12"), std::string::npos) << "digits stay Western and in reading order";
    EXPECT_EQ(play.find("العب"), std::string::npos) << "letters are in joined forms, not the plain ones";
    // U+FEDF (lam, initial form) is how the word starts once joined.
    EXPECT_NE(play.find("\xEF\xBB\x9F"), std::string::npos);
    // A Latin run inside the line keeps its own order.
    EXPECT_NE(LanguageManager::shareTextInstagram.find("brightlookapp"), std::string::npos);
}

TEST_F(LanguageManagerTest, TheIntrosButtonShowsThePickedLanguagesIcon) {
    open();
    auto icon = std::make_shared<eng::Texture>("UI/flag_ar", 1, 1);
    object("_ar")->getComponent<eng::SpriteRenderer>()->sprite = icon;
    manager().setChangeLanguage(object("_ar"));
    EXPECT_EQ(object("ButtonLanguage")->getComponent<eng::SpriteRenderer>()->sprite, icon);
}

struct UnusableCase {
    const char* what;
    const char* code;
    const char* logged;
    const char* chosen;        // chosenLanguage afterwards
    const char* freeCoins;     // position 0 afterwards
    const char* newStr;        // position 5 afterwards
};

class UnusableLanguage : public LanguageManagerTest, public ::testing::WithParamInterface<UnusableCase> {};

// Starting from English, a language that cannot be used keeps the current
// texts (all, or those past the end of a short file) and says so once.
TEST_P(UnusableLanguage, KeepsTheCurrentTextsAndSaysSoOnce) {
    const UnusableCase c = GetParam();
    open();
    const int before = logLines(c.logged);
    if (eng::GameObject* button = object(c.code)) manager().setChangeLanguage(button);
    else manager().setChangeLanguage(nullptr);
    EXPECT_EQ(logLines(c.logged), before + 1) << c.what;
    EXPECT_EQ(LanguageManager::chosenLanguage, c.chosen) << c.what;
    EXPECT_EQ(LanguageManager::freeCoins, c.freeCoins) << c.what;
    EXPECT_EQ(LanguageManager::newStr, c.newStr) << c.what;
    EXPECT_EQ(unbroken(label("Free coins tekst").text), c.freeCoins) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableLanguage,
    ::testing::Values(UnusableCase{"no file", "_zh", "XML/Language_zh not found", "_zh", "Free coins (file)", "New"},
                      UnusableCase{"not well-formed", "_rus", "not well-formed XML", "_rus", "Free coins (file)", "New"},
                      UnusableCase{"five texts", "_srb", "Error XML parssing....", "_srb", "Бесплатни новчићи", "New"},
                      UnusableCase{"no button", "_xx", "no language button to change to", "_en",
                                   "Free coins (file)", "New"}));

TEST_F(LanguageManagerTest, AStoredCodeWithNoButtonFallsBackToEnglish) {
    open("_xx");
    EXPECT_EQ(logLines("no language button \"_xx\""), 1);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_EQ(LanguageManager::play, "Play (file)");
    expectLabels("Fixture Regular");
}

TEST_F(LanguageManagerTest, EachMissingNeighbourIsSaidOnce) {
    open();
    manager().setChangeLanguage(object("_kor"));
    manager().setChangeLanguage(object("_en"));
    EXPECT_EQ(logLines("no Pokloni.setFont"), 1);
    EXPECT_EQ(logLines("no HorizontalMultyScroll"), 1);
}
