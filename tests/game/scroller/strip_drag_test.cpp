// Taps versus drags, the drag itself and the glide after it.
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "game/input/input.hpp"
#include "game/view/rotate_girl.hpp"
#include "tests/game/scroller/strip_fixture.hpp"

using striptest::Strip;

namespace {
const eng::Vec2 kNoTile{640, 700};   // above the row: no tile there
}

struct TapCase {
    const char* what;
    std::vector<eng::Vec2> path;   // press at the first point, moves, release at the last
    std::vector<int> taps;
};

class StripTap : public Strip, public ::testing::WithParamInterface<TapCase> {};

TEST_P(StripTap, ATapNeedsPressAndReleaseOnOneTileWithoutLeavingIt) {
    const TapCase c = GetParam();
    open();
    fill(40);
    press(c.path.front());
    for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
    release(c.path.back());
    EXPECT_EQ(taps, c.taps) << c.what;
}

// Tile 0 covers pixels 460–820 and tile 1 838–1198 at offset 0 (360 px per unit).
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTap,
    ::testing::Values(TapCase{"still", {{640, 360}, {640, 360}}, {0}},
                      TapCase{"moving on the tile", {{640, 360}, {600, 380}, {700, 300}, {650, 360}}, {0}},
                      TapCase{"the second tile", {{1000, 360}, {1000, 360}}, {1}},
                      TapCase{"off and back", {{640, 360}, {640, 600}, {640, 360}}, {}},
                      TapCase{"released on another tile", {{640, 360}, {1000, 360}}, {}},
                      TapCase{"pressed on no tile", {kNoTile, {640, 360}}, {}}));

TEST_F(Strip, TheStripHoldsStillWhileThePressStaysOnTheTile) {
    open();
    fill(40);
    press({640, 360});
    for (int x = 630; x >= 470; x -= 20) move({static_cast<float>(x), 360});
    EXPECT_EQ(strip().offset(), 0.0f);
    EXPECT_TRUE(strip().isClickedValue());
    EXPECT_EQ(strip().clickedOnValue(), "item0_0");
}

TEST_F(Strip, OnceOffTheTileTheStripFollowsTheDrag) {
    open();
    fill(50);
    press({640, 360});
    move({630, 360});
    move({450, 360});   // the gap left of tile 0: the press leaves its tile
    EXPECT_FALSE(strip().isClickedValue());
    EXPECT_EQ(strip().clickedOnValue(), "");
    // force = −180 px / 72 px per unit; the camera moves by −force × 15.
    EXPECT_NEAR(strip().force, -2.5f * 0.92f, 1e-5);
    EXPECT_NEAR(strip().offset(), 37.5f, 1e-4);
    const float before = strip().offset();
    move({449, 360});   // a finger going left moves the camera right, so the strip follows it
    EXPECT_NEAR(strip().offset(), before + 15.0f / 72.0f, 1e-4);
}

TEST_F(Strip, APressOnNoTileNeitherScrollsNorTaps) {
    open();
    fill(40);
    press(kNoTile);
    for (int i = 1; i <= 10; ++i) move({640.0f - 10 * i, 700});
    release({540, 700});
    frames(10);
    EXPECT_EQ(strip().offset(), 0.0f);
    EXPECT_TRUE(taps.empty());
}

TEST_F(Strip, ADragOverTilesKeepsTheModelStill) {
    open();
    fill(40);
    press({640, 360});
    RotateGirl::isRotateDoll = true;
    move({640, 370});
    EXPECT_FALSE(RotateGirl::isRotateDoll);
    release({640, 370});
    RotateGirl::isRotateDoll = true;
    press(kNoTile);
    move({630, 700});
    EXPECT_TRUE(RotateGirl::isRotateDoll);
}

TEST_F(Strip, TheGlideDecaysByEightPercentAFrameUntilItRests) {
    open();
    fill(40);
    freeToGlide();
    strip().force = -0.01f;
    float force = -0.01f;
    float offset = strip().offset();
    for (int n = 0; n < 20; ++n) {
        frames(1, n % 2 ? 1.0f / 20.0f : 1.0f / 60.0f);   // a step a frame, whatever the frame time
        offset -= force * 15;
        force *= 0.92f;
        ASSERT_FLOAT_EQ(strip().force, force) << n;
        ASSERT_NEAR(strip().offset(), offset, 1e-4) << n;
    }
    EXPECT_NEAR(strip().force, -0.01f * std::pow(0.92f, 20), 1e-9);
    frames(200);
    const float rest = strip().offset();
    EXPECT_GT(std::fabs(strip().force), 0.0f);
    EXPECT_LT(std::fabs(strip().force), 0.00001f);
    frames(10);
    EXPECT_EQ(strip().offset(), rest);
}

TEST_F(Strip, AGlidePastTheEndStopsAndKeepsItsForceWhileRecyclingCatchesUp) {
    open();
    fill(50);
    freeToGlide();
    setOffset(46.5f);        // maxOffset is 46.925, so the next step may not pass 47.925
    strip().force = -0.1f;   // a step of 1.5
    frames(1);
    EXPECT_EQ(strip().offset(), 46.5f);
    EXPECT_EQ(strip().force, -0.1f);
    EXPECT_EQ(strip().currentIndexValue(), 1);
    frames(5);
    EXPECT_EQ(strip().currentIndexValue(), 6);
    // A new press stops it.
    press(kNoTile);
    release(kNoTile);
    frames(3);
    EXPECT_EQ(strip().offset(), 46.5f);
}

TEST_F(Strip, WhileTheGateIsOffNothingReacts) {
    open();
    fill(40);
    Input::TurnOffUserInteraction();
    press({640, 360});
    move({450, 360});
    release({450, 360});
    EXPECT_EQ(strip().offset(), 0.0f);
    EXPECT_TRUE(taps.empty());
    Input::TurnOnUserInteraction();
}

TEST_F(Strip, TapHandlersCanBeRemovedAndATapWithNoneIsDropped) {
    open();
    fill(40);
    HorizontalMultyScroll::OnClicked.clear();
    press({640, 360});
    release({640, 360});
    EXPECT_TRUE(taps.empty());
    int seen = -1;
    const auto token = HorizontalMultyScroll::OnClicked.add([&](int i) { seen = i; });
    press({1000, 360});
    release({1000, 360});
    EXPECT_EQ(seen, 1);
    HorizontalMultyScroll::OnClicked.remove(token);
    seen = -1;
    press({1000, 360});
    release({1000, 360});
    EXPECT_EQ(seen, -1);
}
