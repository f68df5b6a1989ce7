#pragma once
// The raw device state of one frame. A backend (SDL events, the harness
// script) queues events with the set*/press* calls; beginFrame() turns them
// into this frame's state: what went down or up this frame, what is held.
//
// Frame rules:
//  - getXDown/getXUp are true only in the frame after the press/release was
//    queued; held (getMouseButton, getKey) lasts until a release.
//  - A press and a release queued for the same frame give both down and up
//    in that frame; the events are applied in the order they were queued.
//  - Touches are replaced every frame: the touches of a frame are exactly
//    those queued for it (none queued, none down). A finger's deltaPosition
//    is computed from its position in the previous frame (zero when it began);
//    for a finger the previous frame did not have, the queued delta is kept.
//    Queuing the same finger twice for one frame keeps the later entry.
//  - Pointer, orientation and acceleration keep their last queued value;
//    the scroll wheel sums what was queued for the frame.
// Key codes are ints (SDL-style key codes); 27 is Escape / Back.
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class Orientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown, Unknown };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};        // pixels, origin bottom-left
    Vec2 deltaPosition{0};   // since the previous frame
};

class InputState {
public:
    // Mouse buttons 0, 1, 2: left, right, middle. Others are ignored.
    static constexpr int kMouseButtons = 3;

    // Queued for the next frame.
    void setPointer(Vec2 pixels);
    void pressButton(int button);
    void releaseButton(int button);
    void setTouch(const Touch& touch);    // one entry per finger for the next frame
    void keyDown(int code);
    void keyUp(int code);
    void scroll(float wheel);
    void setOrientation(Orientation o);
    void setAcceleration(Vec3 a);

    // Called by the world first thing in a frame.
    void beginFrame();

    // This frame.
    Vec3 mousePosition() const;              // x, y pixels, z 0
    bool getMouseButton(int button) const;   // held
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    bool getKey(int code) const;
    bool getKeyDown(int code) const;
    bool getKeyUp(int code) const;
    float mouseScrollDelta() const;
    const std::vector<Touch>& touches() const;
    int touchCount() const;
    Orientation orientation() const;
    Vec3 acceleration() const;

private:
    struct Buttons { bool held = false, down = false, up = false; };
    struct Event { enum Kind { Press, Release, KeyDown, KeyUp } kind; int code; };
    void applyKey(int code, bool down);
    void applyTouches();
    static bool has(const std::vector<int>& codes, int code);

    Vec2 pendingPointer_{0}, pointer_{0};
    std::vector<Event> pending_;   // buttons and keys, in the order queued
    Buttons buttons_[kMouseButtons];
    std::vector<int> keysHeld_, keysDown_, keysUp_;
    std::vector<Touch> pendingTouches_, touches_;
    float pendingScroll_ = 0, scroll_ = 0;
    Orientation orientation_ = Orientation::LandscapeLeft, pendingOrientation_ = Orientation::LandscapeLeft;
    Vec3 acceleration_{0, 0, -1}, pendingAcceleration_{0, 0, -1};
};

}  // namespace eng
