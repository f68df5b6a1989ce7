/*
 * Turns raw finger events into one touch per finger and frame. down(), move() and up() only record
 * into fingers_; flush() reports each finger with a single phase, then resets it for the next
 * frame or drops it.
 */
#include "engine/platform/sdl_touches.hpp"

#include <algorithm>

#include "engine/input/input_state.hpp"

namespace eng {

TouchTracker::Finger* TouchTracker::find(int64_t deviceFinger) {
    for (auto& f : fingers_)
        if (f.device == deviceFinger && !f.ended) return &f;
    return nullptr;
}

int TouchTracker::freeId() const {
    for (int id = 0;; ++id) {
        // Ended fingers hold their id until flush() drops them. With 0 and 2 in use, the next
        // finger gets 1.
        bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

void TouchTracker::down(int64_t deviceFinger, Vec2 position) {
    if (Finger* f = find(deviceFinger)) {   // a repeated down: treat as a move
        f->position = position;
        f->moved = true;
        return;
    }
    Finger f;
    f.device = deviceFinger;
    f.id = freeId();
    f.position = f.reported = position;
    f.began = true;
    fingers_.push_back(f);
}

void TouchTracker::move(int64_t deviceFinger, Vec2 position) {
    if (Finger* f = find(deviceFinger)) {
        f->position = position;
        f->moved = true;
    }
}

void TouchTracker::up(int64_t deviceFinger, Vec2 position) {
    if (Finger* f = find(deviceFinger)) {
        f->position = position;
        f->ended = true;
    }
}

void TouchTracker::flush(InputState& input) {
    std::vector<Finger> kept;
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Measured from the last reported position, so moves from 10 to 12 to 15 within a frame
        // give 5.
        t.deltaPosition = f.began ? Vec2(0) : f.position - f.reported;
        // Began comes first: a tap that starts and ends within one frame is reported as Began now
        // and Ended at the next flush.
        if (f.began) t.phase = TouchPhase::Began;
        else if (f.ended) t.phase = TouchPhase::Ended;
        else if (f.moved) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        input.setTouch(t);

        if (f.ended && !f.began) continue;   // reported as ended: gone
        f.reported = f.position;
        f.began = f.moved = false;           // an up in the same frame stays for next frame
        kept.push_back(f);
    }
    fingers_ = std::move(kept);
}

}  // namespace eng
