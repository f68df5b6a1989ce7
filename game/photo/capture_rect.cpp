#include "game/photo/capture_rect.hpp"

#include <algorithm>

namespace PhotoCapture {

Rect captureRect(float projectedX, int screenWidth, int screenHeight) {
    Rect r;
    r.side = std::max(0, std::min(screenHeight, screenWidth));
    // A projection far off screen is pushed back to an edge below; NaN counts as the left one.
    constexpr float kFar = 1e9f;
    const float x = projectedX != projectedX ? 0.0f : std::clamp(projectedX, -kFar, kFar);
    const int cx = static_cast<int>(x);
    r.left = cx - r.side / 2;
    if (r.left < 0) r.left = 0;
    else if (r.left + r.side > screenWidth) r.left = screenWidth - r.side;
    return r;
}

}  // namespace PhotoCapture
