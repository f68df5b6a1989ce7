/*
 * Keeps two copies of the input state: the queueing calls change only the pending one, and
 * beginFrame() carries it over to the one the getters read, so answers stay the same throughout a
 * frame. Button and key changes go through one queue and are replayed in order, while pointer,
 * wheel, touches, orientation and acceleration are stored as values. beginFrame() has to run
 * exactly once per frame before the getters are used; a second call would wipe the down and up
 * flags, the wheel and the touches.
 */
#include "engine/input/input_state.hpp"

#include <algorithm>

namespace eng {

void InputState::setPointer(Vec2 pixels) { pendingPointer_ = pixels; }
void InputState::pressButton(int button) { pending_.push_back({Event::Press, button}); }
void InputState::releaseButton(int button) { pending_.push_back({Event::Release, button}); }
void InputState::keyDown(int code) { pending_.push_back({Event::KeyDown, code}); }
void InputState::keyUp(int code) { pending_.push_back({Event::KeyUp, code}); }
void InputState::scroll(float wheel) { pendingScroll_ += wheel; }
void InputState::setOrientation(Orientation o) { pendingOrientation_ = o; }
void InputState::setAcceleration(Vec3 a) { pendingAcceleration_ = a; }

// The finger's older entry is removed and the new one appended, so queuing fingers 1, 2, 1 leaves
// the order 2, 1.
void InputState::setTouch(const Touch& touch) {
    auto same = [&](const Touch& t) { return t.fingerId == touch.fingerId; };
    pendingTouches_.erase(std::remove_if(pendingTouches_.begin(), pendingTouches_.end(), same), pendingTouches_.end());
    pendingTouches_.push_back(touch);
}

bool InputState::has(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Each list holds a code at most once, so one release ends the hold however many key-downs came
// before. A repeated key-down for a held key still reports down again in its frame.
void InputState::applyKey(int code, bool down) {
    if (down) {
        if (!has(keysDown_, code)) keysDown_.push_back(code);
        if (!has(keysHeld_, code)) keysHeld_.push_back(code);
    } else {
        if (!has(keysUp_, code)) keysUp_.push_back(code);
        keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), code), keysHeld_.end());
    }
}

// touches_ must keep the previous frame's touches until the last line, since the deltas are
// measured against them: a finger going from (10, 20) to (13, 18) gets (3, -2).
void InputState::applyTouches() {
    std::vector<Touch> next = std::move(pendingTouches_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pendingTouches_.clear();
    for (Touch& t : next) {
        if (t.phase == TouchPhase::Began) {
            t.deltaPosition = Vec2(0);
            continue;
        }
        for (const Touch& prev : touches_)
            if (prev.fingerId == t.fingerId) t.deltaPosition = t.position - prev.position;
    }
    touches_ = std::move(next);
}

void InputState::beginFrame() {
    // Only the one-frame flags are reset; `held` carries over until a release is replayed.
    for (Buttons& b : buttons_) b.down = b.up = false;
    keysDown_.clear();
    keysUp_.clear();
    for (const Event& e : pending_) {
        const bool isButton = e.kind == Event::Press || e.kind == Event::Release;
        // Must come before the switch, which indexes buttons_ with the code. Key codes are not
        // limited to a range.
        if (isButton && (e.code < 0 || e.code >= kMouseButtons)) continue;
        switch (e.kind) {
            case Event::Press: buttons_[e.code].down = buttons_[e.code].held = true; break;
            case Event::Release:
                buttons_[e.code].up = true;
                buttons_[e.code].held = false;
                break;
            case Event::KeyDown: applyKey(e.code, true); break;
            case Event::KeyUp: applyKey(e.code, false); break;
        }
    }
    pending_.clear();
    pointer_ = pendingPointer_;
    scroll_ = pendingScroll_;
    // The wheel is a running sum and has to restart at zero, unlike the pending values around it,
    // which stay for later frames.
    pendingScroll_ = 0;
    orientation_ = pendingOrientation_;
    acceleration_ = pendingAcceleration_;
    applyTouches();
}

Vec3 InputState::mousePosition() const { return Vec3(pointer_, 0.0f); }

bool InputState::getMouseButton(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button].held; }
bool InputState::getMouseButtonDown(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button].down; }
bool InputState::getMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && buttons_[button].up; }
bool InputState::getKey(int code) const { return has(keysHeld_, code); }
bool InputState::getKeyDown(int code) const { return has(keysDown_, code); }
bool InputState::getKeyUp(int code) const { return has(keysUp_, code); }
float InputState::mouseScrollDelta() const { return scroll_; }
const std::vector<Touch>& InputState::touches() const { return touches_; }
int InputState::touchCount() const { return static_cast<int>(touches_.size()); }
Orientation InputState::orientation() const { return orientation_; }
Vec3 InputState::acceleration() const { return acceleration_; }

}  // namespace eng
