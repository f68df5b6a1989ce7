// Mirroring of the camera background by orientation and camera, and the
// cover fit that scales the quad so the picture fills the screen undistorted.
#include <gtest/gtest.h>

#include "game/photo/background_fit.hpp"

namespace {

using eng::Orientation;

struct MirrorCase {
    Orientation orientation;
    int camera;
    float x, y;
};

TEST(BackgroundFit, MirroringFollowsTheLandscapeOrientationAndTheCamera) {
    const MirrorCase cases[] = {
        {Orientation::LandscapeRight, 1, -1, 1},
        {Orientation::LandscapeRight, 0, 1, 1},
        {Orientation::LandscapeLeft, 1, 1, -1},
        {Orientation::LandscapeLeft, 0, -1, -1},
    };
    for (const auto& c : cases) {
        const auto f = PhotoFit::mirroringFor(c.orientation, c.camera);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->x, c.x) << int(c.orientation) << " camera " << c.camera;
        EXPECT_EQ(f->y, c.y) << int(c.orientation) << " camera " << c.camera;
    }
}

TEST(BackgroundFit, OtherOrientationsChangeNothing) {
    for (Orientation o : {Orientation::Portrait, Orientation::PortraitUpsideDown, Orientation::Unknown})
        for (int camera : {0, 1}) EXPECT_FALSE(PhotoFit::mirroringFor(o, camera).has_value()) << int(o);
}

TEST(BackgroundFit, TheBaseScaleFollowsTheScreenShape) {
    const eng::Vec3 s = PhotoFit::baseScale(1920, 1080, 1.45f);
    EXPECT_NEAR(s.x, 16.0f / 9.0f * 2.6f, 1e-5);
    EXPECT_FLOAT_EQ(s.y, 2.6f);
    EXPECT_FLOAT_EQ(s.z, 1.45f);
}

struct FitCase {
    const char* what;
    PhotoFit::ScaleFactors f;
    int tw, th, sw, sh;
    float x, y;
};

TEST(BackgroundFit, TheCoverFitGrowsTheSideThePictureOverhangs) {
    const float base = 1920.0f / 1080.0f * 2.6f;   // ≈ 4.622
    const FitCase cases[] = {
        // The screen (16:9) is wider than the 4:3 picture: the height grows.
        {"4:3 picture, landscape-left, camera 1", {1, -1}, 640, 480, 1920, 1080, base, 0.75f * -1 * base},
        // The picture (2.4:1) is wider than the screen: the width grows.
        {"2.4:1 picture, landscape-right, camera 0", {1, 1}, 1920, 800, 1920, 1080, 2.4f * 2.6f, 2.6f},
        // Mirrored on both axes: the signs stay with the mirroring.
        {"4:3 picture, landscape-left, camera 0", {-1, -1}, 640, 480, 1920, 1080, -base, 0.75f * -1 * base},
        // The picture has the screen's shape: the base size, mirrored.
        {"16:9 picture, landscape-right, camera 1", {-1, 1}, 640, 360, 1920, 1080, -base, 2.6f},
    };
    for (const auto& c : cases) {
        const eng::Vec3 s = PhotoFit::coverFit(PhotoFit::baseScale(c.sw, c.sh, 1), c.f, c.tw, c.th, c.sw, c.sh);
        EXPECT_NEAR(s.x, c.x, 1e-4) << c.what;
        EXPECT_NEAR(s.y, c.y, 1e-4) << c.what;
        EXPECT_FLOAT_EQ(s.z, 20.0f) << c.what;
    }
}

TEST(BackgroundFit, ThePublishedExamplesComeOutAtTheirRoundedValues) {
    const eng::Vec3 start = PhotoFit::baseScale(1920, 1080, 1);
    const eng::Vec3 a = PhotoFit::coverFit(start, {1, -1}, 640, 480, 1920, 1080);
    EXPECT_NEAR(a.x, 4.622f, 1e-3);
    EXPECT_NEAR(a.y, -3.467f, 1e-3);
    const eng::Vec3 b = PhotoFit::coverFit(start, {1, 1}, 1920, 800, 1920, 1080);
    EXPECT_NEAR(b.x, 6.24f, 1e-4);
    EXPECT_NEAR(b.y, 2.6f, 1e-6);
}

TEST(BackgroundFit, APictureWithoutPixelsKeepsTheMirroredStart) {
    const eng::Vec3 s = PhotoFit::coverFit(eng::Vec3(4, 2, 1), {-1, 1}, 0, 0, 1920, 1080);
    EXPECT_FLOAT_EQ(s.x, -4);
    EXPECT_FLOAT_EQ(s.y, 2);
    EXPECT_FLOAT_EQ(s.z, 1);
}

}  // namespace
