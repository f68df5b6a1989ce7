#pragma once
// Turns SDL finger events into per-frame touches: small finger ids (0, 1, …,
// the lowest free one for a new finger), a phase per frame and the movement
// since the previous frame. A finger that goes down and up within one frame
// is reported as Began, then Ended in the next frame.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class InputState;

class TouchTracker {
public:
    // Positions in pixels, origin bottom-left.
    void down(int64_t deviceFinger, Vec2 position);
    void move(int64_t deviceFinger, Vec2 position);
    void up(int64_t deviceFinger, Vec2 position);
    // Hands this frame's touches to `input` and forgets fingers that ended.
    void flush(InputState& input);
    int activeCount() const { return static_cast<int>(fingers_.size()); }

private:
    struct Finger {
        int64_t device = 0;
        int id = 0;
        Vec2 position{0}, reported{0};
        bool began = false, moved = false, ended = false;
    };
    Finger* find(int64_t deviceFinger);
    int freeId() const;
    std::vector<Finger> fingers_;
};

}  // namespace eng
