#include "game/photo/capture_rect.hpp"

#include <algorithm>

namespace PhotoCapture {
namespace {

// The start of a span of `side` pixels centred on `centre`, kept inside
// [0, length). A projection far off screen is pushed back to an edge; NaN
// counts as the low one.
int centredStart(float centre, int side, int length) {
    constexpr float kFar = 1e9f;
    const float c = centre != centre ? 0.0f : std::clamp(centre, -kFar, kFar);
    int start = static_cast<int>(c) - side / 2;
    if (start < 0) start = 0;
    else if (start + side > length) start = length - side;
    return start;
}

}  // namespace

Rect captureRect(float projectedX, float projectedY, int screenWidth, int screenHeight) {
    Rect r;
    r.side = std::max(0, std::min(screenHeight, screenWidth));
    r.left = centredStart(projectedX, r.side, screenWidth);
    if (screenHeight > screenWidth) r.bottom = centredStart(projectedY, r.side, screenHeight);
    return r;
}

}  // namespace PhotoCapture
