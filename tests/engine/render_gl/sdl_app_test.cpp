// The SDL window's event pump: SDL events in, engine input out.
#include <SDL.h>

#include "engine/input/input_state.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/sdl_touches.hpp"
#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::TouchPhase;
using eng::Vec2;

// Tests queue fake SDL events with the helpers, then call frame() to run them through the window's
// pump into input_ and the scripted keyboard. Nothing reaches input_ until frame() is called, so
// events pushed between two calls count as one frame.
class SdlPump : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // Under a real display the window gets its own enter and motion events: drop them.
        SDL_PumpEvents();
        // Flushing removes only what is already in SDL's queue, so the pump has to run first to
        // bring waiting system events into it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error. A failed ASSERT leaves only this helper, and the test body goes on.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type.
        // Motion and button events keep x and y in different structs.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
        }
        push(e);
    }
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        push(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // SDL gives finger positions as fractions of the window from 0 to 1, with y growing
        // downwards, unlike the pixel coordinates that mouse() takes.
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // The order matters: pumpEvents collects the input, then beginFrame makes it the current
    // frame's state that the tests query. The result is the pump's own, false once a quit event
    // was seen.
    bool frame() {
        const bool running = app_->pumpEvents(input_, keyboard_.get());
        input_.beginFrame();
        return running;
    }
    eng::InputState input_;
    std::unique_ptr<eng::Keyboard> keyboard_ = eng::makeScriptedKeyboard();
};

TEST_F(SdlPump, HeadlessWindowHasADrawableOfTheAskedSize) {
    EXPECT_EQ(app_->drawableWidth(), kWindowW);
    EXPECT_EQ(app_->drawableHeight(), kWindowH);
    EXPECT_TRUE(app_->headless());
    app_->setFullscreen(true);   // nothing to fill headless
    EXPECT_FALSE(app_->fullscreen());
    EXPECT_NE(app_->glVersion().find("OpenGL ES 3"), std::string::npos);
}

TEST_F(SdlPump, MouseIsPointerZeroWithTheOriginAtTheBottomLeft) {
    mouse(SDL_MOUSEMOTION, 10, 20);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    EXPECT_TRUE(frame());
    // SDL counts rows from the top, so y is flipped: with a window 360 high, row 60 becomes 300.
    // The position is that of the button press, which came after the motion to (10, 20).
    EXPECT_EQ(input_.mousePosition(), eng::Vec3(100, kWindowH - 60, 0));
    EXPECT_TRUE(input_.getMouseButtonDown(0));
    mouse(SDL_MOUSEBUTTONUP, 100, 60);
    mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    frame();
    EXPECT_TRUE(input_.getMouseButtonUp(0));
    // The engine numbers the right button 1, while SDL_BUTTON_RIGHT is 3, so the pump has to
    // translate button numbers.
    EXPECT_TRUE(input_.getMouseButtonDown(1));
}

// If press and release landed in the same frame, code that polls the held state would miss the
// click. The release is therefore held back until the next frame.
TEST_F(SdlPump, AClickWithinOneFrameIsReleasedInTheNext) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    mouse(SDL_MOUSEBUTTONUP, 100, 60);
    frame();
    EXPECT_TRUE(input_.getMouseButtonDown(0));
    EXPECT_TRUE(input_.getMouseButton(0));
    EXPECT_FALSE(input_.getMouseButtonUp(0));
    frame();
    EXPECT_TRUE(input_.getMouseButtonUp(0));
    EXPECT_FALSE(input_.getMouseButton(0));
    // A double click inside one frame: pressed again, and released once more later.
    for (int i = 0; i < 2; ++i) {
        mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
        mouse(SDL_MOUSEBUTTONUP, 100, 60);
    }
    // The four events collapse into one press seen in this frame and one release in the next, so
    // the button does not stay stuck down.
    frame();
    EXPECT_TRUE(input_.getMouseButton(0));
    frame();
    EXPECT_FALSE(input_.getMouseButton(0));
    EXPECT_TRUE(input_.getMouseButtonUp(0));
}

TEST_F(SdlPump, KeysKeepTheirCodesAndEscapeIs27) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_F5);   // no code: not passed on
    frame();
    EXPECT_TRUE(input_.getKeyDown(27));
    EXPECT_TRUE(input_.getKeyDown('a'));
    key(SDL_KEYUP, SDLK_ESCAPE);
    frame();
    EXPECT_TRUE(input_.getKeyUp(27));
    // No key-up was pushed for 'a', so it is still held two frames after its press.
    EXPECT_TRUE(input_.getKey('a'));
}

TEST_F(SdlPump, WheelScrolls) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 2;
    // SDL carries the wheel step both as a whole number and as a float; both are filled in with
    // the same value so that they agree.
    e.wheel.preciseY = 2.0f;
    push(e);
    frame();
    EXPECT_FLOAT_EQ(input_.mouseScrollDelta(), 2.0f);
}

TEST_F(SdlPump, TextInputTypesIntoTheOpenKeyboardOnly) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "x");
    push(t);
    frame();   // no session: ignored
    auto session = keyboard_->open("Hi", false);
    frame();   // the pump turns SDL text input on for the session
    std::snprintf(t.text.text, sizeof t.text.text, "%s", " é");
    push(t);
    // The session holds "Hi é" by now. Backspace must remove the whole last character, which is
    // two bytes in UTF-8, to leave "Hi " with its space.
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(session->text(), "Hi ");
    EXPECT_FALSE(session->done());
    key(SDL_KEYDOWN, SDLK_RETURN);
    frame();
    EXPECT_TRUE(session->done());
    // Return both finishes the session and still arrives as an ordinary key press with code 13.
    EXPECT_TRUE(input_.getKeyDown(13));
}

// Fractions become pixels with the origin at the bottom left. In a 640 by 360 window (0.5, 0.5)
// gives (320, 180) and (0.25, 0) gives (160, 360). SDL's ids 901 and 777 become 0 and 1 in order
// of arrival.
TEST_F(SdlPump, TouchesArriveWithPhasesAndSmallFingerIds) {
    finger(SDL_FINGERDOWN, 901, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 777, 0.25f, 0.0f);
    frame();
    ASSERT_EQ(input_.touchCount(), 2);
    EXPECT_EQ(input_.touches()[0].fingerId, 0);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input_.touches()[0].position, Vec2(320, 180));
    EXPECT_EQ(input_.touches()[1].fingerId, 1);
    EXPECT_EQ(input_.touches()[1].position, Vec2(160, 360));

    finger(SDL_FINGERMOTION, 901, 0.5f, 0.25f);
    frame();
    ASSERT_EQ(input_.touchCount(), 2);
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Moved);
    // Moving from 0.5 to 0.25 down the window raises the flipped y from 180 to 270, hence a delta
    // of +90.
    EXPECT_EQ(input_.touches()[0].deltaPosition, Vec2(0, 90));
    EXPECT_EQ(input_.touches()[1].phase, TouchPhase::Stationary);

    finger(SDL_FINGERUP, 901, 0.5f, 0.25f);
    frame();
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Ended);
    // An ended touch is reported for one frame and then removed. The remaining finger keeps id 1
    // although it is now the first in the list.
    frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.touches()[0].fingerId, 1);
    finger(SDL_FINGERUP, 777, 0.25f, 0.0f);
    frame();
    frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlPump, ClosingTheWindowQuits) {
    EXPECT_TRUE(frame());
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(app_->quitRequested());
}

// Drives the tracker directly, without a window. Each flush hands the touches over to the input
// state and beginFrame makes them current, so the two calls go in pairs.
TEST(TouchTracker, ATapWithinOneFrameBeginsThenEnds) {
    eng::TouchTracker t;
    eng::InputState in;
    t.down(5, Vec2(10, 10));
    t.up(5, Vec2(12, 10));
    t.flush(in);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    t.flush(in);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    // The release point is kept along with the delayed end, so the last frame reports x = 12, not
    // the 10 where the touch began.
    EXPECT_EQ(in.touches()[0].position, Vec2(12, 10));
    t.flush(in);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // A new finger takes the lowest free id again.
    t.down(6, Vec2(0));
    EXPECT_EQ(t.activeCount(), 1);
    t.flush(in);
    in.beginFrame();
    EXPECT_EQ(in.touches()[0].fingerId, 0);
}

}  // namespace
}  // namespace gltest
