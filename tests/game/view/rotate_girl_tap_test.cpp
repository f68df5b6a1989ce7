// Turning the model with one finger and the double-tap reset.
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/game/view/view_fixture.hpp"

using viewtest::View;

namespace {

float turnedDegrees(const eng::GameObject* doll) {
    const eng::Quat q = doll->localRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

}  // namespace

TEST_F(View, AOneFingerDragOverTheModelTurnsThePedestal) {
    const eng::Vec2 at = model();
    press(at);
    EXPECT_TRUE(RotateGirl::isRotateDoll);
    world->input().setPointer(at + eng::Vec2(100, 0));
    frames(1);
    // 100 px / aspect 16:9 = 56.25; × −0.70710677 × 0.75 degrees about the local z axis.
    const float expected = 56.25f * -0.70710677f * 0.75f;
    EXPECT_NEAR(view().speed, 56.25f, 1e-3);
    EXPECT_NEAR(turnedDegrees(object("Postolje")), expected, 1e-3);
    frames(3);   // held still: no more turning
    EXPECT_NEAR(turnedDegrees(object("Postolje")), expected, 1e-3);
    release(at + eng::Vec2(100, 0));
    EXPECT_FALSE(RotateGirl::isRotateDoll);
    EXPECT_EQ(view().pressed, 0.0f);
}

TEST_F(View, ADragThatDoesNotStartOnTheModelDoesNotTurnIt) {
    press({20, 20});
    EXPECT_FALSE(RotateGirl::isRotateDoll);
    world->input().setPointer({220, 20});
    frames(1);
    EXPECT_NEAR(turnedDegrees(object("Postolje")), 0.0f, 1e-6);
}

TEST_F(View, AStripDragClearingTheFlagStopsTheTurn) {
    press(model());
    RotateGirl::isRotateDoll = false;   // what the item strip does during its update
    world->input().setPointer(model() + eng::Vec2(100, 0));
    frames(1);
    EXPECT_NEAR(turnedDegrees(object("Postolje")), 0.0f, 1e-6);
}

struct DoubleTapCase {
    const char* what;
    float hold1;     // seconds from the first press to its release
    float gap;       // from the first release to the second press
    float hold2;
    bool resets;
    bool windowAfter;   // isDoubleTouch after the second release
};

class DoubleTap : public View, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(DoubleTap, ASecondReleaseWithinHalfASecondOfAQuickFirstTapResets) {
    const DoubleTapCase c = GetParam();
    camera().fieldOfView = 15;
    object("Postolje")->setPosition({-6.0f, 26.1f, 0});
    const eng::Vec2 at = model();
    press(at);
    release(at, c.hold1);
    press(at, c.gap);
    release(at, c.hold2);
    EXPECT_EQ(camera().fieldOfView == 18.0f, c.resets) << c.what;
    EXPECT_EQ(object("Postolje")->position() == eng::Vec3(-6.5f, 26, 0), c.resets) << c.what;
    EXPECT_EQ(view().isDoubleTouch, c.windowAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleTap,
    ::testing::Values(DoubleTapCase{"120 ms, second release at 400 ms", 0.12f, 0.2f, 0.08f, true, false},
                      DoubleTapCase{"149 ms first tap still counts", 0.149f, 0.2f, 0.05f, true, false},
                      DoubleTapCase{"first tap held 200 ms", 0.2f, 0.1f, 0.05f, false, true},
                      DoubleTapCase{"first tap held 150 ms", 0.15f, 0.1f, 0.05f, false, true},
                      DoubleTapCase{"second release at 600 ms", 0.12f, 0.3f, 0.18f, false, true},
                      DoubleTapCase{"second release at 500 ms", 0.12f, 0.3f, 0.08f, false, true},
                      DoubleTapCase{"second release a minute later", 0.12f, 60.0f, 0.05f, false, true}));

TEST_F(View, ALateSecondTapOpensANewWindow) {
    const eng::Vec2 at = model();
    press(at);
    release(at, 0.12f);
    press(at, 0.3f);
    release(at, 0.18f);   // 600 ms after the first press: no reset, a new window from the second press
    ASSERT_TRUE(view().isDoubleTouch);
    camera().fieldOfView = 15;
    press(at, 0.1f);
    release(at, 0.1f);    // 380 ms after the second press
    EXPECT_EQ(camera().fieldOfView, 18.0f);
}

TEST_F(View, AReleaseOffTheModelStillCountsAsTheSecondTap) {
    const eng::Vec2 at = model();
    press(at);
    release(at, 0.1f);
    camera().fieldOfView = 15;
    press({20, 20}, 0.1f);
    release({20, 20}, 0.1f);
    EXPECT_EQ(camera().fieldOfView, 18.0f);
}
