// SdlApp::pumpEvents and handleEvent: SDL events into the engine's input state and keyboard.
#include "engine/input/input_state.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/platform/sdl_app_impl.hpp"

namespace eng {

namespace {

struct Surface {
    SDL_Window* window;
    int drawW, drawH;

    // Window points (origin top-left) to drawable pixels (origin bottom-left).
    Vec2 fromWindow(float x, float y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        float sx = w > 0 ? static_cast<float>(drawW) / static_cast<float>(w) : 1.0f;
        float sy = h > 0 ? static_cast<float>(drawH) / static_cast<float>(h) : 1.0f;
        return Vec2(x * sx, static_cast<float>(drawH) - y * sy);
    }
    // Normalised touch coordinates to drawable pixels.
    Vec2 fromTouch(float x, float y) const {
        return Vec2(x * static_cast<float>(drawW), (1.0f - y) * static_cast<float>(drawH));
    }
};

int mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// ASCII keys keep their code (Escape 27, Backspace 8, Return 13, letters
// lower case), and so do the Ctrl and Shift keys (SDL's codes, for Ctrl+Z
// and the like); other keys are not passed on.
int keyCode(SDL_Keycode key) {
    if (key == SDLK_KP_ENTER) return 13;
    if (key == SDLK_LCTRL || key == SDLK_RCTRL || key == SDLK_LSHIFT || key == SDLK_RSHIFT) return static_cast<int>(key);
    return key > 0 && key < 128 ? static_cast<int>(key) : -1;
}

bool typing(Keyboard* keyboard) {
    if (!keyboard) return false;
    auto session = keyboard->current();
    return session && session->active() && !session->done();
}

void typingKey(Keyboard* keyboard, SDL_Keycode key) {
    if (!typing(keyboard)) return;
    if (key == SDLK_BACKSPACE) keyboard->backspace();
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) keyboard->finish();
}

// A click whose press and release arrive between two frames (a touchpad tap,
// a fast click) keeps its release for the next frame, so the game sees the
// button held for one frame as with any click.
// `pressed` and `deferred` hold a bit per button.
void mouseButtonEvent(unsigned& pressed, unsigned& deferred, InputState& input, int button, bool down) {
    const unsigned bit = 1u << button;
    if (down) {
        if (deferred & bit) input.releaseButton(button);
        deferred &= ~bit;
        pressed |= bit;
        input.pressButton(button);
    } else if (pressed & bit) {
        deferred |= bit;
    } else {
        input.releaseButton(button);
    }
}

void releaseDeferredButtons(unsigned& pressed, unsigned& deferred, InputState& input) {
    for (int b = 0; b < InputState::kMouseButtons; ++b)
        if (deferred & (1u << b)) input.releaseButton(b);
    deferred = pressed = 0;
}

}  // namespace

bool SdlApp::pumpEvents(InputState& input, Keyboard* keyboard) {
    bool wantText = typing(keyboard);
    if (wantText != impl_->textInputOn) {
        wantText ? SDL_StartTextInput() : SDL_StopTextInput();
        impl_->textInputOn = wantText;
    }
    releaseDeferredButtons(impl_->pressedThisPump, impl_->releaseNextPump, input);
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e, input, keyboard);
    impl_->touches.flush(input);
    return !quit_;
}

void SdlApp::handleEvent(const SDL_Event& e, InputState& input, Keyboard* keyboard) {
    const Surface s{impl_->window, drawableW_, drawableH_};
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshDrawableSize();
            break;
        case SDL_MOUSEMOTION:
            input.setPointer(s.fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            input.setPointer(s.fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            int b = mouseButton(e.button.button);
            if (b >= 0) mouseButtonEvent(impl_->pressedThisPump, impl_->releaseNextPump, input, b,
                                      e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            input.scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y);
            break;
        }
        case SDL_KEYDOWN:
            typingKey(keyboard, e.key.keysym.sym);
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
            if (int code = keyCode(e.key.keysym.sym); code >= 0) input.keyDown(code);
            break;
        case SDL_KEYUP:
            if (int code = keyCode(e.key.keysym.sym); code >= 0) input.keyUp(code);
            break;
        case SDL_TEXTINPUT:
            if (typing(keyboard)) keyboard->type(e.text.text);
            break;
        case SDL_FINGERDOWN:
            impl_->touches.down(e.tfinger.fingerId, s.fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            impl_->touches.move(e.tfinger.fingerId, s.fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            impl_->touches.up(e.tfinger.fingerId, s.fromTouch(e.tfinger.x, e.tfinger.y));
            break;
        default: break;
    }
}

}  // namespace eng
