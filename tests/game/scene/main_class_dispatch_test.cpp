/*
 * Checks how a press and release, or the Back key, turn into actions of MainClass. The first tests
 * call the name matching and release parsing directly; the others open the studio, send input and
 * run frames, since changes and animations take many frames to finish. Results are read from the
 * recorded host calls, active objects, running sequences and log lines. The interaction gate and
 * the parser's current category are static state outside MainClass, so they are checked or set on
 * their own.
 */
#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "game/input/input.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

namespace {

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

// Row 0 means no match. The key is the part before the first underscore and must match in full, so
// "ScreenShotClose" does not fall into the "ScreenShot" row and "BackButton" is not "Back". Some
// rows need the whole name instead: "Share ikone_3" and "Share ikone_0" land in different rows,
// and "Share ikone_9" in none.
TEST(Dispatch, FirstMatchingRowByKeyOrWholeName) {
    struct Case { const char* name; int row; };
    const Case cases[] = {
        {"Category_3", 1},
        {"Category", 1},
        {"DUGMICI vaderov malecki_12", 2},
        {"InAppGet_Button1", 3},
        {"Claim money_2", 5},
        {"Kartica pokloni_2", 6},
        {"Pozadina dugme002", 8},
        {"ScreenShot", 11},
        {"ScreenShot_7", 11},
        {"ScreenShotClose", 12},
        {"ScreenShotPlay", 12},
        {"Interfejs splash ekran_3", 13},
        {"Interfejs splash ekran_1", 0},   // the intro's own button
        {"Share ikone_3", 14},
        {"Share ikone_0", 15},
        {"Share ikone_9", 0},
        {"ShareClose_x", 21},
        {"Back", 24},
        {"Back_1", 24},
        {"BackButton", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MainClass::matchRow(c.name), c.row) << c.name;
}

TEST(Dispatch, ReleaseReadsKeyNumberAndSameObject) {
    // The name is cut at underscores: the key comes before the first, the number is the piece
    // after it, and afterFirst keeps the whole rest, here "12_x". The second name serves for the
    // same-object check.
    auto r = MainClass::makeRelease("DUGMICI vaderov malecki_12_x", "elsewhere");
    EXPECT_EQ(r.key, "DUGMICI vaderov malecki");
    EXPECT_TRUE(r.hasNumber);
    EXPECT_EQ(r.number, 12);
    EXPECT_EQ(r.afterFirst, "12_x");
    EXPECT_FALSE(r.same);
    auto plain = MainClass::makeRelease("Category_a", "Category_a");
    EXPECT_FALSE(plain.hasNumber);
    EXPECT_TRUE(plain.same);
}

TEST_F(Studio, CategoryTapReleasedElsewhereOnlySendsTheAd) {
    openAndSettle();
    press("Category_1");
    release("Nothing_here");
    // The wait gives a wrongly started category change time to show; -1 means that no category was
    // opened.
    frames(30);
    EXPECT_TRUE(contains(hostMethods(), "startAction Click"));
    EXPECT_EQ(main().currentCategory, -1);
    EXPECT_EQ(Parser::currentCategory, -1);
}

TEST_F(Studio, CategoryTapOpensTheCategory) {
    openAndSettle();
    tap("Category_2");
    // The lock is taken at once and given back when the change ends, so the second tap below
    // leaves category 2 in place.
    EXPECT_FALSE(main().isFreeToTapCategory);
    EXPECT_EQ(main().currentCategory, 2);
    EXPECT_EQ(Parser::currentCategory, 2);
    // A second tap while the change runs is ignored.
    tap("Category_1");
    EXPECT_EQ(main().currentCategory, 2);
    frames(40);
    EXPECT_TRUE(main().isFreeToTapCategory);
    tap("Category_1");
    EXPECT_EQ(main().currentCategory, 1);
}

TEST_F(Studio, CategoryFourSlidesTheResetPanelIn) {
    openAndSettle();
    eng::GameObject* panel = byPath("Reset dugmici");
    auto* anim = panel->getComponent<eng::Animation>();
    tap("Category_4");
    EXPECT_TRUE(panel->activeSelf());
    // One clip serves both directions: forward it brings the panel in, with the button's local y
    // ending below 0, and at negative speed it takes the panel out. The panel must stay active
    // until the reverse run ends, or the slide out would not be seen.
    EXPECT_TRUE(anim->isPlaying("Reset idugmici izlaze"));
    frames(40);
    EXPECT_LT(panel->find("DUGMICI vaderov malecki_13")->localPosition().y, 0.0f);
    tap("Category_1");
    EXPECT_LT(anim->state("Reset idugmici izlaze")->speed, 0.0f);
    frames(40);
    EXPECT_FALSE(panel->activeSelf());   // hidden by the clip's retract
}

TEST_F(Studio, PressAndReleaseInOneFrameDispatchNothing) {
    openAndSettle();
    pointerOn("Category_1");
    // Both edges arrive before a frame runs, so no frame sees the button held down. Not even the
    // Click action is sent.
    world->input().pressButton(0);
    world->input().releaseButton(0);
    frames(2);
    EXPECT_FALSE(contains(hostMethods(), "startAction Click"));
}

TEST_F(Studio, GateOffStopsCategoryTaps) {
    openAndSettle();
    Input::TurnOffUserInteraction();
    tap("Category_1");
    // The gate stops the host call too, unlike a release on another object, which still sends
    // Click.
    EXPECT_FALSE(contains(hostMethods(), "startAction Click"));
    EXPECT_EQ(main().currentCategory, -1);
}

TEST_F(Studio, BackgroundButtonNeedsTheSameObject) {
    openAndSettle();
    press("Pozadina dugme1");
    // Sliding off the button before letting go cancels the choice, so the first background stays.
    // The full tap then shows Pozadina2 for dugme1: the two numbers differ by one.
    release("Nothing_here");
    EXPECT_TRUE(byPath("Backgrounds/Pozadina0")->activeSelf());
    tap("Pozadina dugme1");
    EXPECT_FALSE(byPath("Backgrounds/Pozadina0")->activeSelf());
    EXPECT_TRUE(byPath("Backgrounds/Pozadina2")->activeSelf());
}

TEST_F(Studio, TapsPassThroughWornObjects) {
    openAndSettle();
    // A worn object with a collider right in front of the button.
    eng::GameObject& worn = world->scene().create("worn");
    worn.setPosition(object("Pozadina dugme1")->position() + eng::Vec3(0, 0, -1));
    // The box covers the button from one unit in front and is 0.2 deep, so it does not reach the
    // button itself. clickedItem shows which object the tap found.
    worn.addComponent<eng::BoxCollider>().size = eng::Vec3(3, 3, 0.2f);
    worn.setLayer(4);
    tap("Pozadina dugme1");
    EXPECT_TRUE(byPath("Backgrounds/Pozadina2")->activeSelf());
    EXPECT_EQ(main().clickedItem, "Pozadina dugme1");
}

TEST_F(Studio, BackKeyAndBackButtonReturnToTheIntro) {
    openAndSettle();
    eng::GameObject* cameraIntro = byPath("INTRO 1/Camera intro");
    auto* animator = byPath("INTRO 1/Camera intro/intro maska")->getComponent<eng::Animator>();
    backKey();
    EXPECT_TRUE(cameraIntro->activeSelf());
    EXPECT_EQ(animator->getInteger("Start"), 2);
    EXPECT_EQ(hostMethods().back(), "startAction BackMenu");
    // On the intro the Back key asks for the exit action, and taps reach nothing.
    backKey();
    EXPECT_EQ(hostMethods().back(), "startAction Exit");
    tap("Back");
    EXPECT_EQ(main().clickedItem, "");
    // The intro is left by hand, with Start moved to 3, so that reading 2 at the end proves the
    // Back button set it again. The button also asks for a banner after BackMenu, which is why the
    // last two calls are checked.
    cameraIntro->setActive(false);
    animator->setInteger("Start", 3);
    tap("Back");
    const auto calls = hostMethods();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "startAction BackMenu");
    EXPECT_EQ(calls.back(), "showBanner Banner");
    EXPECT_EQ(animator->getInteger("Start"), 2);
}

TEST_F(Studio, FifthBackReleaseWithTheGateOffTurnsItOn) {
    openAndSettle();
    Input::TurnOffUserInteraction();
    // Four releases leave the gate off, the fifth only opens it and is used up by that, and the
    // sixth goes to the menu. The empty check comes first because back() on an empty list is
    // undefined.
    for (int i = 0; i < 4; ++i) backKey();
    EXPECT_TRUE(Input::overRideNeeded);
    backKey();
    EXPECT_FALSE(Input::overRideNeeded);
    EXPECT_TRUE(hostMethods().empty() || hostMethods().back() != "startAction BackMenu");
    backKey();
    EXPECT_EQ(hostMethods().back(), "startAction BackMenu");
}

TEST_F(Studio, BackKeyClosesTheDailyPanelFirst) {
    openAndSettle();
    // A daily-reward panel that is in (local y below 0.2) wins over everything else.
    eng::GameObject& claim = world->scene().create("Claim money_2");
    claim.setLocalPosition(eng::Vec3(0, 0.1f, 0));
    backKey();
    EXPECT_FALSE(byPath("INTRO 1/Camera intro")->activeSelf());
    // With no host call and the intro camera still hidden, the key went no further than the daily
    // panel; its closing shows here just as the log line.
    EXPECT_TRUE(hostMethods().empty());
    EXPECT_EQ(gametest::countLogLines("DailyRewards.GetDailyRewards: not available yet"), 1);
    // Out again: the Back key returns to the intro.
    claim.setLocalPosition(eng::Vec3(0, 1, 0));
    backKey();
    EXPECT_TRUE(byPath("INTRO 1/Camera intro")->activeSelf());
}

TEST_F(Studio, BackKeyClosesThePhotoFrameOnlyWhileItShows) {
    openAndSettle();
    eng::GameObject* share = byPath("Share IKONE");
    EXPECT_FALSE(share->activeSelf());   // hidden at creation
    // The frame is shown directly, without taking a photo, because the Back key looks at whether
    // this object is active.
    share->setActive(true);
    backKey();
    EXPECT_FALSE(byPath("INTRO 1/Camera intro")->activeSelf());
    EXPECT_TRUE(main().isSequenceRunning("CloseOkvirSlike"));
    // Once the panel has slid out it is hidden, so the next Back goes on to the intro.
    frames(70);
    EXPECT_FALSE(main().isSequenceRunning("CloseOkvirSlike"));
    EXPECT_FALSE(share->activeSelf());
    backKey();
    EXPECT_TRUE(byPath("INTRO 1/Camera intro")->activeSelf());
}

TEST_F(Studio, ResetCategoryReopensTheOpenCategoryAndBringsTheCard) {
    openAndSettle();
    auto* card = object("Kartica pokloni_2")->getComponent<eng::Animation>();
    // With no category open, a reset brings the card in but has nothing to reopen, so the category
    // sequence must not start.
    main().ResetCategory();
    EXPECT_TRUE(card->isPlaying("Inapp izlazi"));
    EXPECT_FALSE(main().isSequenceRunning("UbaciKategoriju"));
    EXPECT_EQ(gametest::countLogLines("Pokloni.setMaterials: not available yet"), 1);
    tap("Category_2");
    // The opening has to finish first; otherwise its own sequence would still be running and the
    // check after the reset would pass without proving anything.
    frames(40);
    main().ResetCategory();
    EXPECT_TRUE(main().isSequenceRunning("UbaciKategoriju"));
    EXPECT_FALSE(main().isFreeToTapCategory);
    EXPECT_EQ(main().currentCategory, 2);
}
