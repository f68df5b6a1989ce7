// The language picker: opening and closing, a tap on a language, a press
// that becomes a drag past 40 pixels, and the push back at the list's ends.
#include "engine/anim/animation.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "game/localisation/language_manager.hpp"
#include "tests/game/localisation/language_fixture.hpp"

using gametest::Languages;

namespace {

class Picker : public Languages {
protected:
    void SetUp() override {
        Languages::SetUp();
        open();
        openPicker();
    }
    eng::GameObject* list() { return object("Jezici slajder"); }
    const eng::AnimationState* clip() {
        return object("Jezici panel")->getComponent<eng::Animation>()->state(LanguageManager::kClip);
    }
};

}  // namespace

TEST_F(Picker, OpensWithItsClipAndATapOnALanguageTakesIt) {
    EXPECT_TRUE(LanguageManager::languageActive);
    EXPECT_FLOAT_EQ(object("Jezici panel")->localPosition().x, 0.0f);   // slid in
    tap("_ar");
    EXPECT_EQ(LanguageManager::chosenLanguage, "_ar");
    EXPECT_EQ(storedLanguage(), "_ar");
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_FLOAT_EQ(clip()->speed, -1.0f);   // sliding out again
    EXPECT_EQ(manager().chosenFont, "Fixture Fallback");
}

TEST_F(Picker, OpeningAnOpenPickerClosesIt) {
    manager().openLanguages();
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_FLOAT_EQ(clip()->speed, -1.0f);
    manager().closeLanguages();   // already closed: nothing more
    EXPECT_FALSE(LanguageManager::languageActive);
}

TEST_F(Picker, BackClosesWithoutChangingTheLanguage) {
    backKey();
    EXPECT_FALSE(LanguageManager::languageActive);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_EQ(storedLanguage(), "<none>");
}

TEST_F(Picker, APressedButtonShrinksAndComesBackWhenReleasedElsewhere) {
    press(screenPoint("_ar"));
    EXPECT_FLOAT_EQ(object("_ar")->localScale().x, 0.8f);
    release(screenPoint("_kor"));
    EXPECT_FLOAT_EQ(object("_ar")->localScale().x, 1.0f);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_TRUE(LanguageManager::languageActive);
}

TEST_F(Picker, APressOnAnotherLayerIsNoButton) {
    const eng::Vec2 p = screenPoint("Not a language");
    press(p);
    EXPECT_EQ(manager().clickedOn, nullptr);
    EXPECT_FLOAT_EQ(object("Not a language")->localScale().x, 1.0f);
    release(p);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    EXPECT_TRUE(LanguageManager::languageActive);
}

// The picker draws only inside its viewport: a button scrolled out of it is
// hidden, and a press where it would be takes nothing.
TEST_F(Picker, AButtonOutsideTheViewportTakesNoTap) {
    object("LanguageManager")->getComponent<eng::Camera>()->rect = eng::Rect{0, 0.5f, 1, 0.5f};
    const eng::Vec2 below{screenPoint("_en").x, 200};   // where "_zh" would be hit
    press(below);
    EXPECT_EQ(manager().clickedOn, nullptr);
    release(below);
    EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
    tap("_kor");   // inside the viewport it still works
    EXPECT_EQ(LanguageManager::chosenLanguage, "_kor");
}

struct SlopCase {
    float moved;     // pixels up before the release
    bool picks;
};

class TapOrDrag : public Picker, public ::testing::WithParamInterface<SlopCase> {};

// Pressed low on "_ar", moved up, released on it: up to 40 pixels is a tap;
// past 40 the press is a drag (ten more pixels move the list), which picks
// nothing even when released on the pressed button.
TEST_P(TapOrDrag, FortyPixelsIsStillATap) {
    const SlopCase c = GetParam();
    const eng::Vec2 centre = screenPoint("_ar");
    const eng::Vec2 start{centre.x, centre.y - 30};
    const float listY = list()->position().y;
    press(start);
    move({start.x, start.y + c.moved});
    EXPECT_FLOAT_EQ(manager().forceY, 0.0f) << "no speed before the press has become a drag";
    const eng::Vec2 end{start.x, start.y + c.moved + (c.picks ? 0.0f : 10.0f)};
    if (!c.picks) move(end);
    release(end);
    EXPECT_EQ(object("_ar")->localScale().x, 1.0f);
    if (c.picks) {
        EXPECT_EQ(LanguageManager::chosenLanguage, "_ar");
        EXPECT_FLOAT_EQ(list()->position().y, listY);
    } else {
        EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
        EXPECT_TRUE(LanguageManager::languageActive);
        // Ten pixels of drag at half speed: 10 / (2 × 72 pixels a unit), then it glides on.
        EXPECT_GT(list()->position().y, listY + 10.0f / 144.0f * 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slop, TapOrDrag, ::testing::Values(SlopCase{30, true}, SlopCase{40, true},
                                                            SlopCase{41, false}, SlopCase{60, false}));

struct LimitCase {
    float y, force;          // the list's world y and speed before the frame
    float yAfter, forceAfter;
    bool nextInside;         // the frame after stays in the range too
};

class ListLimits : public Picker, public ::testing::WithParamInterface<LimitCase> {};

// A step that would leave the range [-2, 23] is replaced by a push back of
// 0.1 the other way, which then decays by 0.92 a frame like any glide.
TEST_P(ListLimits, PushedBackIntoTheRange) {
    const LimitCase c = GetParam();
    eng::Vec3 p = list()->position();
    list()->setPosition({p.x, c.y, p.z});
    manager().forceY = c.force;
    manager().moving = true;
    frames(1);
    EXPECT_NEAR(list()->position().y, c.yAfter, 1e-4);
    EXPECT_NEAR(manager().forceY, c.forceAfter, 1e-5);
    const bool pushed = c.forceAfter * c.force < 0;
    EXPECT_EQ(manager().moving, !pushed);
    if (!c.nextInside) return;
    frames(1);
    EXPECT_NEAR(list()->position().y, c.yAfter - c.forceAfter, 1e-4);
    EXPECT_NEAR(manager().forceY, c.forceAfter * 0.92f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Ends, ListLimits,
                         ::testing::Values(LimitCase{22.8f, -0.5f, 22.7f, 0.092f, true},    // flung past the top
                                           LimitCase{-1.8f, 0.5f, -1.7f, -0.092f, true},    // past the bottom
                                           LimitCase{10.0f, -0.5f, 10.5f, -0.46f, true},    // inside: glides
                                           LimitCase{22.5f, -0.5f, 23.0f, -0.46f, false},   // 23 itself is inside
                                           LimitCase{-1.5f, 0.5f, -2.0f, 0.46f, false}));   // and so is -2
