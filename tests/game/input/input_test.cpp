/*
 * Drives the engine's raw input state and checks what the Input gate passes on when it is on, when
 * it is off, and after repeated back-key releases. Each test sets raw input, calls frame() to
 * carry it into Input's statics, and only then asks Input. GameTest resets the statics around each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/input/input_state.hpp"
#include "game/input/input.hpp"
#include "tests/game/game_test_support.hpp"

namespace {

class InputGate : public gametest::GameTest {
protected:
    void frame() {
        engine.beginFrame();
        Input::refresh(engine);
    }
    // Press and release get a frame each so that both edges are seen. The release is still the
    // current frame's event on return, so GetKeyUp can be asked right away.
    void backRelease() {
        engine.keyDown(27);
        frame();
        engine.keyUp(27);
        frame();
    }
    eng::InputState engine;
};

}  // namespace

TEST_F(InputGate, OnGateAnswersWhatTheEngineAnswers) {
    engine.setPointer({100, 200});
    engine.pressButton(0);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition, eng::Vec3(100, 200, 0));
    engine.releaseButton(0);
    frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputGate, OffGateParksThePointerAndAnswersFalse) {
    Input::TurnOffUserInteraction();
    engine.setPointer({100, 200});
    engine.pressButton(0);
    engine.setTouch({0, eng::TouchPhase::Began, {100, 200}, {0, 0}});
    engine.keyDown(27);
    frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetKeyDown(27));
    EXPECT_FALSE(Input::GetKey(27));
    EXPECT_EQ(Input::mousePosition, eng::Vec3(-55555, 555555, 55555));
    EXPECT_EQ(Input::touchCount, 0);
    EXPECT_TRUE(Input::touches.empty());
}

// While the gate is off, c counts back releases: 1 to 4 leave it off, the fifth turns it on but is
// itself still hidden. The sixth is the first to get through, and c is 0 again.
TEST_F(InputGate, FifthBackReleaseTurnsTheGateOn) {
    Input::TurnOffUserInteraction();
    for (int i = 1; i <= 4; ++i) {
        backRelease();
        EXPECT_FALSE(Input::GetKeyUp(27)) << i;
        EXPECT_TRUE(Input::overRideNeeded) << i;
        EXPECT_EQ(Input::c, i);
    }
    backRelease();
    EXPECT_FALSE(Input::GetKeyUp(27));   // still false on the fifth
    EXPECT_FALSE(Input::overRideNeeded);
    EXPECT_EQ(Input::c, 5);
    backRelease();
    EXPECT_TRUE(Input::GetKeyUp(27));
    EXPECT_EQ(Input::c, 0);
}

// overRideNeeded is a flag, not a nesting count: two calls to turn off are undone by one call to
// turn on.
TEST_F(InputGate, SwitchingIsHarmlessWhenRepeated) {
    Input::TurnOnUserInteraction();
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(Input::overRideNeeded);
    Input::TurnOffUserInteraction();
    Input::TurnOffUserInteraction();
    EXPECT_TRUE(Input::overRideNeeded);
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(Input::overRideNeeded);
}
