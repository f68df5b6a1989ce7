/*
 * Drives the intro screen with taps, animation events and the back key, and reads the outcome
 * mainly from the `Start` integer on the animator of "intro maska". The fixture opens the shared
 * studio, lets it settle and then activates the camera intro, so the tests begin with the intro on
 * screen.
 */
#include "engine/anim/animator.hpp"
#include "engine/scene/scene.hpp"
#include "game/menus/intro_animation.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

namespace {

class IntroScreen : public Studio {
protected:
    void SetUp() override {
        Studio::SetUp();
        openAndSettle();
        cameraIntro = byPath("INTRO 1/Camera intro");
        maska = byPath("INTRO 1/Camera intro/intro maska");
        animator = maska->getComponent<eng::Animator>();
        cameraIntro->setActive(true);
        frames(1);
    }
    // ASSERT_TRUE returns from this helper only: a rejected event fails the test, but the test
    // body runs on.
    void event(const char* method) { ASSERT_TRUE(maska->getComponent<IntroAnimation>()->receive(method)); }

    eng::GameObject* cameraIntro = nullptr;
    eng::GameObject* maska = nullptr;
    eng::Animator* animator = nullptr;
};

}  // namespace

TEST_F(IntroScreen, PlayStartsTheLeaveAndHidesTheBanner) {
    tap("Interfejs splash ekran_1");
    EXPECT_EQ(animator->getInteger("Start"), 1);
    EXPECT_EQ(hostMethods().back(), "hideBanner");
    // The dressing scene saw nothing of the tap.
    EXPECT_EQ(main().clickedItem, "");
}

TEST_F(IntroScreen, PressOnPlayReleasedOnAnotherButtonDoesNothing) {
    press("Interfejs splash ekran_1");
    release("ButtonLanguage");
    EXPECT_EQ(animator->getInteger("Start"), 0);
    EXPECT_TRUE(hostMethods().empty());
}

// `Start` goes 1, 3 on the way out and 2, 4 on the way back. EndAnimation serves both halves:
// after 1 it leads to the hidden intro, after 2 it brings the language button back.
TEST_F(IntroScreen, LeaveAndComeBack) {
    eng::GameObject* language = object("ButtonLanguage");
    animator->setInteger("Start", 1);
    event("StartAnimation");
    EXPECT_FALSE(language->activeSelf());
    event("EndAnimation");
    frames(20);
    EXPECT_EQ(animator->getInteger("Start"), 1);   // half a second later
    frames(20);
    EXPECT_EQ(animator->getInteger("Start"), 3);
    EXPECT_FALSE(cameraIntro->activeSelf());       // the intro's parent object hides

    backKey();                                      // from the dressing scene
    EXPECT_TRUE(cameraIntro->activeSelf());
    EXPECT_EQ(animator->getInteger("Start"), 2);
    EXPECT_FALSE(language->activeSelf());
    event("EndAnimation");
    EXPECT_TRUE(language->activeSelf());
    frames(40);
    EXPECT_EQ(animator->getInteger("Start"), 4);
}
