// Photo-mode two-finger gestures: classification, pinch zoom and its
// bounds, the pedestal drag and its bands; the desktop wheel.
#include "engine/platform/sdl_touches.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "tests/game/view/view_fixture.hpp"

using viewtest::View;
using eng::TouchPhase;

namespace {

// Both fingers move `a` pixels apart (negative: together) along x, about x = 640.
std::vector<eng::Touch> spread(float a) {
    // The fingers were at 740 and 540 a frame earlier, 200 px apart, and the deltas agree with the
    // new positions.
    return {View::touch(0, TouchPhase::Moved, {740 + a, 360}, {a, 0}),
            View::touch(1, TouchPhase::Moved, {540 - a, 360}, {-a, 0})};
}

}  // namespace

// One pinch frame: the field of view before it, the frame time, the pixels each finger moves
// outwards (negative: inwards) and the field of view expected after it.
struct ZoomCase {
    float fov;
    float dt;
    float spread;
    float after;
};

class PinchZoom : public View, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(PinchZoom, TheFieldOfViewMovesOnlyStrictlyInsideTenToTwentyOne) {
    const ZoomCase c = GetParam();
    MyPlayer::isInPhotoMode = true;
    // Setting the flag skips classification, which would otherwise use up the first frame without
    // zooming.
    view().isZoom = true;
    camera().fieldOfView = c.fov;
    touches(spread(c.spread), c.dt);
    EXPECT_NEAR(camera().fieldOfView, c.after, 1e-4);
}

// A symmetric spread changes the field of view by dt² × 1300 a frame, whatever its speed.
INSTANTIATE_TEST_SUITE_P(Cases, PinchZoom,
                         ::testing::Values(ZoomCase{15, 1 / 60.0f, 30, 15 - 1300 / 3600.0f},
                                           ZoomCase{15, 1 / 60.0f, 5, 15 - 1300 / 3600.0f},
                                           ZoomCase{15, 1 / 60.0f, -30, 15 + 1300 / 3600.0f},
                                           ZoomCase{10.4f, 1 / 60.0f, 30, 10.4f - 1300 / 3600.0f},
                                           ZoomCase{10.2f, 1 / 60.0f, 30, 10.2f},   // 9.84 lands on 10
                                           ZoomCase{10.2f, 0.05f, 30, 10.2f},       // computes 6.95
                                           ZoomCase{20.8f, 1 / 60.0f, -30, 20.8f},  // 21.16 lands on 21
                                           ZoomCase{15, 1 / 60.0f, 0, 15}));        // no movement, no speed

// At 60 Hz, sixty steps of 0.36 would cover about 21.7 degrees, nearly twice the 11 between the
// bounds, so each loop runs into its bound and keeps pushing against it.
TEST_F(View, PinchingNeverReachesEitherBound) {
    MyPlayer::isInPhotoMode = true;
    view().isZoom = true;
    for (int i = 0; i < 60; ++i) {
        touches(spread(20));
        ASSERT_GT(camera().fieldOfView, 10.0f);
        touches({});   // fingers up: the gesture ends
        // The empty frame has cleared the flag, and without setting it again the next spread would
        // only be classified.
        view().isZoom = true;
    }
    for (int i = 0; i < 60; ++i) {
        touches(spread(-20));
        ASSERT_LT(camera().fieldOfView, 21.0f);
        touches({});
        view().isZoom = true;
    }
}

// Start and current pixel positions of both fingers, and the flags expected once the second frame
// has been classified. Both flags false means the gesture is still undecided.
struct ClassifyCase {
    const char* what;
    eng::Vec2 start0, start1, now0, now1;
    bool drag, zoom;
};

class Classify : public View, public ::testing::WithParamInterface<ClassifyCase> {};

// The first frame stores the start positions and the second compares the fingers with them. Moving
// together needs more travel than moving apart or together as a pinch: 60 px each decides a pinch
// but not a drag. Fingers that start 600 px apart count as a zoom after a single pixel.
TEST_P(Classify, TheGestureIsChosenFromTheStartPositions) {
    const ClassifyCase c = GetParam();
    MyPlayer::isInPhotoMode = true;
    touches({touch(0, TouchPhase::Began, c.start0), touch(1, TouchPhase::Began, c.start1)});
    const float fov = camera().fieldOfView;
    touches({touch(0, TouchPhase::Moved, c.now0), touch(1, TouchPhase::Moved, c.now1)});
    EXPECT_EQ(view().isDrag, c.drag) << c.what;
    EXPECT_EQ(view().isZoom, c.zoom) << c.what;
    EXPECT_EQ(camera().fieldOfView, fov) << c.what;   // takes effect from the next frame
    EXPECT_FALSE(RotateGirl::isRotateDoll);
}

// Start 200 px apart unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, Classify,
    ::testing::Values(ClassifyCase{"both 120 px the same way", {540, 360}, {740, 360}, {660, 360}, {860, 360}, true, false},
                      ClassifyCase{"spread 120 px each", {540, 360}, {740, 360}, {420, 360}, {860, 360}, false, true},
                      ClassifyCase{"pinch 60 px each", {540, 360}, {740, 360}, {600, 360}, {680, 360}, false, true},
                      ClassifyCase{"both 60 px the same way", {540, 360}, {740, 360}, {600, 360}, {800, 360}, false, false},
                      ClassifyCase{"10 px", {540, 360}, {740, 360}, {550, 360}, {750, 360}, false, false},
                      ClassifyCase{"start 600 px apart", {340, 360}, {940, 360}, {341, 360}, {941, 360}, false, true}));

// A finger that begins while a drag is running must not replace the stored start, so the second
// Began at (100, 100) leaves it at (540, 360).
TEST_F(View, TheStartPositionsAreTakenOnlyWhileUndecided) {
    MyPlayer::isInPhotoMode = true;
    touches({touch(0, TouchPhase::Began, {540, 360}), touch(1, TouchPhase::Began, {740, 360})});
    EXPECT_EQ(view().startPosition0, eng::Vec2(540, 360));
    view().isDrag = true;
    touches({touch(0, TouchPhase::Began, {100, 100}), touch(1, TouchPhase::Moved, {740, 360})});
    EXPECT_EQ(view().startPosition0, eng::Vec2(540, 360));
}

// One drag step from a known anchor. The target is the pedestal's position plus the midpoint's
// travel × field of view / 21, and x and y are each accepted or refused on their own.
struct BandCase {
    float fov;
    eng::Vec2 midpoint;   // world, against a drag anchor at the origin
    eng::Vec3 pedestal;   // from (-6.5, 26, 0)
};

class DragBands : public View, public ::testing::WithParamInterface<BandCase> {};

TEST_P(DragBands, ThePedestalMovesOnlyInsideItsBands) {
    const BandCase c = GetParam();
    MyPlayer::isInPhotoMode = true;
    view().isDrag = true;
    // A known anchor makes the step depend on the midpoint alone. Left unset, the first step would
    // be measured from the fingers' deltas.
    view().lastTargetDrag = eng::Vec3(0, 0, 0);
    camera().fieldOfView = c.fov;
    const eng::Vec2 m = pixelOf(c.midpoint.x, c.midpoint.y);
    // The fingers sit 50 px either side of the wanted midpoint. Their 1 px deltas do not set the
    // distance: the first case moves the pedestal by 0.5 units, which is 36 px.
    touches({touch(0, TouchPhase::Moved, m + eng::Vec2(50, 0), {1, 0}),
             touch(1, TouchPhase::Moved, m - eng::Vec2(50, 0), {1, 0})});
    const eng::Vec3 p = object("Postolje")->position();
    EXPECT_NEAR(p.x, c.pedestal.x, 1e-4);
    EXPECT_NEAR(p.y, c.pedestal.y, 1e-4);
    EXPECT_NEAR(p.z, c.pedestal.z, 1e-4);
    // The anchor follows the midpoint even when an axis was refused, so travel outside a band is
    // lost and does not build up into a jump later.
    EXPECT_NEAR(view().lastTargetDrag.x, c.midpoint.x, 1e-4);
    EXPECT_NEAR(view().lastTargetDrag.y, c.midpoint.y, 1e-4);
}

// Taken together, the cases accept x at −7 and −6 but not at −7.5 or −5.65, and y at 26.2 but not
// at 25.7 or 26.5. In the last case half the field of view halves the travel: −0.5 becomes −0.25.
INSTANTIATE_TEST_SUITE_P(Cases, DragBands,
                         ::testing::Values(BandCase{21, {-0.5f, 0.5f}, {-7.0f, 26, 0}},        // t = (−7, 26.5): x only
                                           BandCase{21, {0.5f, 0.2f}, {-6.0f, 26.2f, 0}},      // both
                                           BandCase{21, {1.0f, 0.1f}, {-6.5f, 26.1f, 0}},      // y only
                                           BandCase{21, {-1.0f, -0.3f}, {-6.5f, 26, 0}},       // neither
                                           BandCase{21, {0.85f, 0.0f}, {-6.5f, 26, 0}},        // x −5.65: outside
                                           BandCase{10.5f, {-0.5f, 0.2f}, {-6.75f, 26.1f, 0}}));   // × fov / 21

TEST_F(View, TheFirstDragStepStartsFromThePreviousFingerPositions) {
    MyPlayer::isInPhotoMode = true;
    view().isDrag = true;
    const eng::Vec2 m = pixelOf(0.25f, 0.1f);
    // Each finger moved (18, 7.2) px = (0.25, 0.1) world since the previous frame.
    touches({touch(0, TouchPhase::Moved, m + eng::Vec2(50, 0), {18, 7.2f}),
             touch(1, TouchPhase::Moved, m - eng::Vec2(50, 0), {18, 7.2f})});
    const eng::Vec3 p = object("Postolje")->position();
    EXPECT_NEAR(p.x, -6.5f + 0.25f * 18 / 21, 1e-4);
    EXPECT_NEAR(p.y, 26 + 0.1f * 18 / 21, 1e-4);
}

TEST_F(View, LiftingAFingerEndsTheGestureAndForgetsTheAnchor) {
    MyPlayer::isInPhotoMode = true;
    view().isDrag = true;
    view().lastTargetDrag = eng::Vec3(0.1f, 0.2f, 0);
    touches({touch(0, TouchPhase::Moved, {600, 360}, {1, 0})});
    EXPECT_FALSE(view().isDrag);
    EXPECT_FALSE(view().isZoom);
    // This far-off value marks the anchor as unset, so the next drag does not start with a jump
    // from where the last one ended.
    EXPECT_EQ(view().lastTargetDrag, eng::Vec3(1000, 1000, 1000));
}

// Photo mode is never set here, so the test relies on the fixture starting with it off. The third
// frame matters: a gesture chosen in the second would act only then.
TEST_F(View, OutsidePhotoModeTwoFingersNeitherZoomNorDrag) {
    touches({touch(0, TouchPhase::Began, {540, 360}), touch(1, TouchPhase::Began, {740, 360})});
    touches({touch(0, TouchPhase::Moved, {420, 360}), touch(1, TouchPhase::Moved, {860, 360})});
    touches({touch(0, TouchPhase::Moved, {300, 360}), touch(1, TouchPhase::Moved, {980, 360})});
    EXPECT_FALSE(view().isZoom);
    EXPECT_EQ(camera().fieldOfView, 18.0f);
    EXPECT_EQ(object("Postolje")->position(), eng::Vec3(-6.5f, 26, 0));
}

// A touch screen's fingers as the window's event pump hands them over
// (device finger ids, pixel positions), through to the view.
TEST_F(View, ATouchScreenPinchZoomsAndATwoFingerSlideMovesThePedestal) {
    MyPlayer::isInPhotoMode = true;
    eng::TouchTracker fingers;
    // The tracker's collected events must reach the world's input before the frame runs, or the
    // view would see them a frame late.
    auto frame = [&] {
        fingers.flush(world->input());
        frames(1);
    };
    // Device ids may be any number and in any order. The first finger down becomes finger 0, so
    // startPosition0 is the position of 901, not of the smaller id 777.
    fingers.down(901, {540, 360});
    fingers.down(777, {740, 360});
    frame();
    EXPECT_EQ(view().startPosition0, eng::Vec2(540, 360));
    fingers.move(901, {420, 360});
    fingers.move(777, {860, 360});
    frame();
    ASSERT_TRUE(view().isZoom);
    // The 120 px move before this only chose the zoom; this further 20 px is the first movement
    // that changes the field of view, by one step.
    fingers.move(901, {400, 360});
    fingers.move(777, {880, 360});
    frame();
    EXPECT_NEAR(camera().fieldOfView, 18 - 1300 / 3600.0f, 1e-4);
    fingers.up(901, {400, 360});
    fingers.up(777, {880, 360});
    frame();
    frame();
    EXPECT_FALSE(view().isZoom);

    // Both fingers 120 px to the right, then 36 px more: the pedestal follows
    // the midpoint's 0.5 world units (72 px per unit) × field of view / 21.
    fingers.down(5, {540, 300});
    fingers.down(6, {740, 300});
    frame();
    fingers.move(5, {660, 300});
    fingers.move(6, {860, 300});
    frame();
    ASSERT_TRUE(view().isDrag);
    fingers.move(5, {696, 300});
    fingers.move(6, {896, 300});
    frame();
    // The expected travel counts only the last 36 px, as the 120 px that chose the drag move
    // nothing. The pinch has already changed the field of view, so it is read from the camera: at
    // 17.64 the pedestal moves 0.42.
    EXPECT_NEAR(object("Postolje")->position().x, -6.5f + 0.5f * camera().fieldOfView / 21, 1e-4);
    EXPECT_NEAR(object("Postolje")->position().y, 26.0f, 1e-6);
}

// `gateOn` false switches user interaction off before the wheel turns. The same `wheel` amount is
// fed in on each of the `frames` frames, and `after` is the field of view at the end.
struct WheelCase {
    bool photoMode;
    bool gateOn;
    float fov;
    float wheel;   // notches each frame
    int frames;
    float dt;
    float after;
};

class Wheel : public View, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, TheWheelZoomsInPhotoModeThroughThePinchStep) {
    const WheelCase c = GetParam();
    MyPlayer::isInPhotoMode = c.photoMode;
    if (!c.gateOn) Input::TurnOffUserInteraction();
    camera().fieldOfView = c.fov;
    for (int i = 0; i < c.frames; ++i) {
        world->input().scroll(c.wheel);
        frames(1, c.dt);
    }
    EXPECT_NEAR(camera().fieldOfView, c.after, 1e-4);
    // The gate is static state that outlives this test, so it is switched on again whether or not
    // this case turned it off.
    Input::TurnOnUserInteraction();
}

// One notch is one 60 Hz frame of a pinch: 1300 / 3600 degrees, at any frame rate.
constexpr float kNotch = 1300 / 3600.0f;
// Parts of a notch add up across frames: three quarters do nothing, and the fourth completes a
// step. A turn of 25 notches is cut to ten steps, 15 − 3.61 = 11.39. Near a bound a step is
// dropped whole, as in a pinch: 20.9 would become 21.26 and so stays.
INSTANTIATE_TEST_SUITE_P(Cases, Wheel,
                         ::testing::Values(WheelCase{true, true, 15, 1, 1, 1 / 60.0f, 15 - kNotch},
                                           WheelCase{true, true, 15, -2, 1, 1 / 60.0f, 15 + 2 * kNotch},
                                           WheelCase{true, true, 15, 1, 1, 1 / 20.0f, 15 - kNotch},
                                           WheelCase{true, true, 15, 1, 3, 1 / 144.0f, 15 - 3 * kNotch},
                                           WheelCase{true, true, 15, 0.25f, 3, 1 / 60.0f, 15},            // not a notch yet
                                           WheelCase{true, true, 15, 0.25f, 4, 1 / 60.0f, 15 - kNotch},   // now one
                                           WheelCase{true, true, 15, 25, 1, 1 / 60.0f, 15 - 10 * kNotch},  // ten a frame at most
                                           WheelCase{true, true, 10.2f, 1, 1, 1 / 60.0f, 10.2f},
                                           WheelCase{true, true, 20.9f, -1, 1, 1 / 60.0f, 20.9f},
                                           WheelCase{false, true, 15, 1, 1, 1 / 60.0f, 15},
                                           WheelCase{true, false, 15, 1, 1, 1 / 60.0f, 15}));
