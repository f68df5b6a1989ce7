/*
 * Checks that input events are queued as they arrive and become visible only when beginFrame() is
 * called. Each test queues events, starts a frame and reads the state, often starting further
 * frames to see what lasts. Held buttons and keys, the pointer and the orientation carry over,
 * while down and up edges, scrolling and touches belong to a single frame.
 */
#include "engine/input/input_state.hpp"

#include <gtest/gtest.h>

namespace {

constexpr int kEscape = 27;

// Gathers the three answers about a button so that one comparison checks them together. A wrong
// edge then can't go unnoticed beside a correct held state.
struct ButtonView { bool held, down, up; };
ButtonView button(const eng::InputState& in, int b) {
    return {in.getMouseButton(b), in.getMouseButtonDown(b), in.getMouseButtonUp(b)};
}
bool operator==(const ButtonView& a, const ButtonView& b) { return a.held == b.held && a.down == b.down && a.up == b.up; }

// A press and a key are queued but beginFrame() is not called, so neither may show yet.
TEST(InputState, NothingBeforeTheFirstFrame) {
    eng::InputState in;
    in.pressButton(0);
    in.keyDown(kEscape);
    EXPECT_FALSE(in.getMouseButton(0));
    EXPECT_FALSE(in.getKeyDown(kEscape));
}

TEST(InputState, DownAndUpOnlyInTheFrameAfterTheyWereQueued) {
    eng::InputState in;
    in.pressButton(0);
    in.beginFrame();
    // The extra parentheses are needed: without them the preprocessor would split the macro's
    // argument at the commas inside the braces.
    EXPECT_TRUE((button(in, 0) == ButtonView{true, true, false}));
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{true, false, false}));   // held persists
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{true, false, false}));
    in.releaseButton(0);
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{false, false, true}));
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{false, false, false}));
    EXPECT_TRUE((button(in, 1) == ButtonView{false, false, false}));
}

// Both edges are reported even when they fall in one frame, so a quick click is not lost. The held
// state follows the last event: press then release ends up not held, release then press ends up
// held.
TEST(InputState, PressAndReleaseInOneFrameGiveBoth) {
    eng::InputState in;
    in.pressButton(0);
    in.releaseButton(0);
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{false, true, true}));
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{false, false, false}));

    // Held, then released and pressed again within one frame: still held.
    in.pressButton(0);
    in.beginFrame();
    in.releaseButton(0);
    in.pressButton(0);
    in.beginFrame();
    EXPECT_TRUE((button(in, 0) == ButtonView{true, true, true}));
}

// Both the queueing calls and the queries must accept a button number outside the range, with
// false as the answer.
TEST(InputState, ButtonsOutOfRangeAreIgnored) {
    eng::InputState in;
    in.pressButton(7);
    in.pressButton(-1);
    in.beginFrame();
    EXPECT_FALSE(in.getMouseButton(7));
    EXPECT_FALSE(in.getMouseButtonDown(-1));
}

// Two keys go down together and only one is released, which shows that keys are tracked
// separately: 'a' stays held through the frame in which Escape goes up.
TEST(InputState, KeysFollowTheSameRules) {
    eng::InputState in;
    in.keyDown(kEscape);
    in.keyDown('a');
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown(kEscape));
    EXPECT_TRUE(in.getKey(kEscape));
    EXPECT_FALSE(in.getKeyUp(kEscape));
    in.keyUp(kEscape);
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown(kEscape));
    EXPECT_FALSE(in.getKey(kEscape));
    EXPECT_TRUE(in.getKeyUp(kEscape));
    EXPECT_TRUE(in.getKey('a'));
    in.beginFrame();
    EXPECT_FALSE(in.getKeyUp(kEscape));

    // Pressed and released before the frame starts: both edges show, but the key is not held.
    in.keyDown(kEscape);
    in.keyUp(kEscape);
    in.beginFrame();
    EXPECT_TRUE(in.getKeyDown(kEscape));
    EXPECT_TRUE(in.getKeyUp(kEscape));
    EXPECT_FALSE(in.getKey(kEscape));
}

// Scroll steps queued for the same frame add up, 1 + 2 = 3, and the sum falls back to 0 in the
// next frame. The pointer and the orientation keep their last value until a new one is set.
TEST(InputState, PointerScrollOrientationAndAcceleration) {
    eng::InputState in;
    in.setPointer({100, 50});
    in.scroll(1);
    in.scroll(2);
    in.setOrientation(eng::Orientation::Portrait);
    in.setAcceleration({0, 1, 0});
    // The new position is still waiting for the frame, so the pointer reads as the zero vector.
    EXPECT_EQ(in.mousePosition(), eng::Vec3(0));
    in.beginFrame();
    EXPECT_EQ(in.mousePosition(), eng::Vec3(100, 50, 0));
    EXPECT_FLOAT_EQ(in.mouseScrollDelta(), 3);
    EXPECT_EQ(in.orientation(), eng::Orientation::Portrait);
    EXPECT_EQ(in.acceleration(), eng::Vec3(0, 1, 0));
    in.beginFrame();
    EXPECT_EQ(in.mousePosition(), eng::Vec3(100, 50, 0));   // the pointer stays where it was
    EXPECT_FLOAT_EQ(in.mouseScrollDelta(), 0);
    EXPECT_EQ(in.orientation(), eng::Orientation::Portrait);
}

// Deltas are worked out per finger from its position in the previous frame. A finger has to be
// queued again for every frame in which it should appear.
TEST(InputState, TouchesAreReplacedEveryFrameWithDeltas) {
    eng::InputState in;
    in.setTouch({0, eng::TouchPhase::Began, {10, 10}, {5, 5}});
    in.setTouch({1, eng::TouchPhase::Began, {100, 100}, {}});
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // A touch that has just begun has not moved, so the delta of (5, 5) passed in is replaced by
    // zero.
    EXPECT_EQ(in.touches()[0].deltaPosition, eng::Vec2(0));

    in.setTouch({0, eng::TouchPhase::Moved, {14, 7}, {}});
    in.setTouch({1, eng::TouchPhase::Moved, {90, 100}, {}});
    in.setTouch({1, eng::TouchPhase::Stationary, {100, 100}, {}});   // the later entry wins
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    // From (10, 10) to (14, 7) is (4, -3).
    EXPECT_EQ(in.touches()[0].deltaPosition, eng::Vec2(4, -3));
    EXPECT_EQ(in.touches()[1].phase, eng::TouchPhase::Stationary);
    // Measured from the previous frame's (100, 100), not from the overwritten entry at (90, 100),
    // which would give (10, 0).
    EXPECT_EQ(in.touches()[1].deltaPosition, eng::Vec2(0));

    in.setTouch({0, eng::TouchPhase::Ended, {20, 7}, {}});
    in.beginFrame();
    // Finger 1 was not queued for this frame, so only the ended touch remains. It is still listed,
    // which lets a reader see the end.
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, eng::TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].deltaPosition, eng::Vec2(6, 0));

    // No touch was queued, so the list is empty. The ended finger is forgotten.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    in.setTouch({3, eng::TouchPhase::Moved, {1, 1}, {2, 2}});   // unknown finger keeps its given delta
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].deltaPosition, eng::Vec2(2, 2));
}

}  // namespace
