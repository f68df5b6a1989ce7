// The square a photo is cut from.
#include <gtest/gtest.h>

#include <limits>

#include "game/photo/capture_rect.hpp"

namespace {

// Runs a table of model positions and screen sizes through captureRect and compares the square it
// returns. The side is the shorter screen side, and the square is centred on the position, then
// pushed back inside the screen.
struct RectCase {
    const char* what;
    float x, y;
    int sw, sh;
    int left, bottom, side;
};

TEST(CaptureRect, TheSquareIsCentredOnTheModelAndKeptOnScreen) {
    const RectCase cases[] = {
        {"centred", 960.7f, 300, 1920, 1080, 420, 0, 1080},
        {"left edge: 200 - 540 < 0", 200, 540, 1920, 1080, 0, 0, 1080},
        {"right edge: 1260 + 1080 > 1920", 1800, 540, 1920, 1080, 840, 0, 1080},
        {"exactly at the right edge", 1380, 540, 1920, 1080, 840, 0, 1080},
        {"truncated, not rounded", 639.9f, 360, 1280, 720, 279, 0, 720},
        {"behind the camera (NaN)", std::numeric_limits<float>::quiet_NaN(), 360, 1280, 720, 0, 0, 720},
        {"far off screen to the right", 1e12f, 360, 1280, 720, 560, 0, 720},
        {"far off screen to the left", -1e12f, 360, 1280, 720, 0, 0, 720},
        // Taller than wide: as wide as the screen, centred on her middle.
        {"upright: the square is around her, not at the foot", 360, 700, 720, 1280, 0, 340, 720},
        {"upright, her middle low", 360, 100, 720, 1280, 0, 0, 720},
        {"upright, her middle high", 360, 1270, 720, 1280, 0, 560, 720},
        {"upright, behind the camera (NaN)", 360, std::numeric_limits<float>::quiet_NaN(), 720, 1280, 0, 0, 720},
    };
    for (const auto& c : cases) {
        // On a 1920 × 1080 screen, x = 960.7 gives 960.7 - 540 = 420.7, cut to 420; x = 1800 gives
        // 1260, held at 1920 - 1080 = 840. A value like 1e12 does not fit an int, so it has to be
        // limited before the conversion. NaN ends at 0.
        const PhotoCapture::Rect r = PhotoCapture::captureRect(c.x, c.y, c.sw, c.sh);
        EXPECT_EQ(r.left, c.left) << c.what;
        EXPECT_EQ(r.bottom, c.bottom) << c.what;
        EXPECT_EQ(r.side, c.side) << c.what;
        EXPECT_GE(r.left, 0) << c.what;
        EXPECT_LE(r.left + r.side, c.sw) << c.what;
        EXPECT_LE(r.bottom + r.side, c.sh) << c.what;
    }
}

}  // namespace
