// CameraFitWidth: the camera shows the same world width whatever the screen's
// shape, from the first frame and after the screen changes size.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fit_width.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"

namespace eng::test {
namespace {

// One screen shape with the viewport rect, given as fractions of the screen, and the orthographic
// size that makes the view 5.6 units wide.
struct FitCase {
    const char* name;
    int screenW, screenH;
    Rect rect;
    // Orthographic size is half the visible height. For the 16:9 strip the viewport is 0.7 × 1280
    // = 896 by 0.275 × 720 = 198 pixels, so the size is 5.6 × 198 / (2 × 896) = 0.61875.
    float expectedSize;   // width / (2 × viewport aspect)
};

// The strip's viewport (right 70 %, bottom 27.5 %) at three screen shapes,
// and a full screen.
const FitCase kCases[] = {
    {"16:9 strip", 1280, 720, {0.3f, 0, 0.7f, 0.275f}, 5.6f * 198 / (2 * 896)},
    {"4:3 strip", 1024, 768, {0.3f, 0, 0.7f, 0.275f}, 5.6f * 211.2f / (2 * 716.8f)},
    {"21:9 strip", 2520, 1080, {0.3f, 0, 0.7f, 0.275f}, 5.6f * 297 / (2 * 1764)},
    {"full 16:9", 1280, 720, {0, 0, 1, 1}, 5.6f * 720 / (2 * 1280)},
};

// Runs each test body once per row of kCases. A test makes its own world, since the screen size it
// starts from differs.
class CameraFit : public ::testing::TestWithParam<FitCase> {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
    std::unique_ptr<World> makeWorld(int w, int h) {
        WorldOptions options;
        options.screenWidth = w;
        options.screenHeight = h;
        return std::make_unique<World>(options, Platform{});
    }
    GameObject& load(World& world, const Rect& r) {
        // The file's size of 2.25 matches none of the expected sizes, so a test cannot pass unless
        // the fit has replaced it.
        const std::string text = R"({ "name": "Cam", "components": [
            { "type": "Camera", "orthographic": true, "orthographicSize": 2.25, "rect": [)" +
                                 std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) +
                                 "," + std::to_string(r.height) + R"(] },
            { "type": "CameraFitWidth", "width": 5.6 } ] })";
        auto made = loadSceneText(text, "scene.json", world.scene(), world.componentTypes());
        EXPECT_EQ(made.size(), 1u);
        world.scene().awakePending();   // as a scene load does, before any start()
        return *made.at(0);
    }
    // World width between the viewport's left and right edges.
    static float visibleWidth(const Camera& c) {
        // pixelRect() is in screen pixels and includes the viewport's offset, so a strip that
        // starts at 30 % of the screen is measured from its own left edge. The camera is
        // orthographic, so the depth of 1 does not affect x.
        const Rect p = c.pixelRect();
        return c.screenToWorldPoint(Vec3(p.x + p.width, 0, 1)).x - c.screenToWorldPoint(Vec3(p.x, 0, 1)).x;
    }
};

TEST_P(CameraFit, SizeIsSetOnAwakeSoStartersSeeIt) {
    const FitCase& c = GetParam();
    auto world = makeWorld(c.screenW, c.screenH);
    // No frame is stepped in this test, so the size checked below must have been set during awake.
    Camera* cam = load(*world, c.rect).getComponent<Camera>();
    EXPECT_NEAR(cam->orthographicSize, c.expectedSize, 1e-4) << c.name;
    EXPECT_NEAR(visibleWidth(*cam), 5.6f, 1e-3) << c.name;
}

TEST_P(CameraFit, FollowsAResizedScreen) {
    const FitCase& c = GetParam();
    // The square screen matches none of the cases, so the later resize really changes the shape.
    auto world = makeWorld(800, 800);
    Camera* cam = load(*world, c.rect).getComponent<Camera>();
    // A full frame at the old size comes first, so the fit has to notice a change and not just get
    // its first value right.
    world->step(1.0f / 60);
    world->setScreenSize(c.screenW, c.screenH);
    // The new size is checked after a frame has run with it.
    world->step(1.0f / 60);
    EXPECT_NEAR(cam->orthographicSize, c.expectedSize, 1e-4) << c.name;
    EXPECT_NEAR(visibleWidth(*cam), 5.6f, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFit, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "16:9 strip" becomes "16_9_strip".
                             std::string n = info.param.name;
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast to unsigned char.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(CameraFitWidthAlone, WithoutACameraItLogsOnceAndChangesNothing) {
    Log::setEcho(false);
    Log::clear();
    WorldOptions options;
    World world(options, Platform{});
    // The object has a CameraFitWidth but no Camera beside it.
    auto made = loadSceneText(R"({ "name": "NoCam", "components": [ { "type": "CameraFitWidth", "width": 4 } ] })",
                              "scene.json", world.scene(), world.componentTypes());
    ASSERT_EQ(made.size(), 1u);
    world.scene().awakePending();
    auto* fit = made[0]->getComponent<CameraFitWidth>();
    ASSERT_NE(fit, nullptr);
    EXPECT_FLOAT_EQ(fit->width, 4);
    // fit() reports through its result that there was nothing to adjust.
    EXPECT_FALSE(fit->fit());
    world.step(1.0f / 60);
    int lines = 0;
    for (const auto& l : Log::lines()) lines += l.find("CameraFitWidth") != std::string::npos;
    // Awake, the direct fit() call and a whole frame together leave a single line, so a
    // misconfigured object does not flood the log.
    EXPECT_EQ(lines, 1);
    Log::setEcho(true);
}

}  // namespace
}  // namespace eng::test
