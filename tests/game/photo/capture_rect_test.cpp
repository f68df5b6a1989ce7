// The square a photo is cut from.
#include <gtest/gtest.h>

#include <limits>

#include "game/photo/capture_rect.hpp"

namespace {

struct RectCase {
    const char* what;
    float x;
    int sw, sh;
    int left, side;
};

TEST(CaptureRect, TheSquareIsCentredOnTheModelAndKeptOnScreen) {
    const RectCase cases[] = {
        {"centred", 960.7f, 1920, 1080, 420, 1080},
        {"left edge: 200 - 540 < 0", 200, 1920, 1080, 0, 1080},
        {"right edge: 1260 + 1080 > 1920", 1800, 1920, 1080, 840, 1080},
        {"exactly at the right edge", 1380, 1920, 1080, 840, 1080},
        {"truncated, not rounded", 639.9f, 1280, 720, 279, 720},
        {"behind the camera (NaN)", std::numeric_limits<float>::quiet_NaN(), 1280, 720, 0, 720},
        {"far off screen to the right", 1e12f, 1280, 720, 560, 720},
        {"far off screen to the left", -1e12f, 1280, 720, 0, 720},
        {"taller than wide: the side is the width", 300, 720, 1280, 0, 720},
    };
    for (const auto& c : cases) {
        const PhotoCapture::Rect r = PhotoCapture::captureRect(c.x, c.sw, c.sh);
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.bottom, 0) << c.what;
        EXPECT_EQ(r.side, c.side) << c.what;
        EXPECT_GE(r.left, 0) << c.what;
        EXPECT_LE(r.left + r.side, c.sw) << c.what;
    }
}

}  // namespace
