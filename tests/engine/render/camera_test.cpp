// Cameras: projection, viewport rectangles, screen <-> world, rays.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/render/render_scene.hpp"

namespace eng::test {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    Rect rect;
    Vec3 position;
    Vec3 euler;
};

const CameraCase kCases[] = {
    {"perspective full screen", false, {0, 0, 1, 1}, {0, 1, -10}, {0, 0, 0}},
    {"perspective turned", false, {0, 0, 1, 1}, {3, -2, 5}, {20, 135, 10}},
    {"perspective right half", false, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {0, 30, 0}},
    {"orthographic full screen", true, {0, 0, 1, 1}, {0, 0, -10}, {0, 0, 0}},
    {"orthographic inset", true, {0.1f, 0.2f, 0.3f, 0.5f}, {1, 2, 3}, {0, -90, 0}},
};

class CameraSpaces : public ::testing::TestWithParam<CameraCase> {
protected:
    Camera& makeCamera() {
        const CameraCase& c = GetParam();
        GameObject& o = scene.create("Camera");
        o.setLocalPosition(c.position);
        o.setLocalEulerAngles(c.euler);
        Camera& cam = o.addComponent<Camera>();
        cam.orthographic = c.orthographic;
        cam.fieldOfView = 40;
        cam.orthographicSize = 3;
        cam.rect = c.rect;
        return cam;
    }
    RenderScene scene;
};

TEST_P(CameraSpaces, ScreenToWorldAndBackRoundTrip) {
    Camera& cam = makeCamera();
    const Rect px = cam.pixelRect();
    for (Vec3 s : {Vec3(px.x, px.y, 5), Vec3(px.x + px.width, px.y + px.height, 12),
                   Vec3(px.x + px.width * 0.25f, px.y + px.height * 0.8f, 1)}) {
        const Vec3 w = cam.screenToWorldPoint(s);
        expectNear(cam.worldToScreenPoint(w), s, 2e-3f, "screen -> world -> screen");
        const Vec3 toPoint = w - cam.gameObject().position();
        const Vec3 forward = cam.gameObject().rotation() * Vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(toPoint, forward), s.z, 1e-3) << "z is the distance along the view direction";
    }
}

TEST_P(CameraSpaces, ViewportCentreIsStraightAheadAndRightUpIsUpperRight) {
    Camera& cam = makeCamera();
    const GameObject& o = cam.gameObject();
    const Rect px = cam.pixelRect();
    const Vec3 ahead = o.position() + o.rotation() * Vec3(0, 0, 7);
    expectNear(cam.worldToScreenPoint(ahead), Vec3(px.x + px.width / 2, px.y + px.height / 2, 7), 2e-3f, "centre");
    const Vec3 rightUp = o.position() + o.rotation() * Vec3(0.5f, 0.5f, 7);
    const Vec3 s = cam.worldToScreenPoint(rightUp);
    EXPECT_GT(s.x, px.x + px.width / 2);
    EXPECT_GT(s.y, px.y + px.height / 2);
}

TEST_P(CameraSpaces, RayThroughAScreenPointPassesThroughItsWorldPoints) {
    Camera& cam = makeCamera();
    const Rect px = cam.pixelRect();
    const Vec3 s(px.x + px.width * 0.3f, px.y + px.height * 0.6f, 0);
    const Ray ray = cam.screenPointToRay(s);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5);
    expectNear(ray.origin, cam.screenToWorldPoint(Vec3(s.x, s.y, cam.nearClip)), 1e-3f, "starts on the near plane");
    const Vec3 far = cam.screenToWorldPoint(Vec3(s.x, s.y, 20));
    const Vec3 along = ray.origin + ray.direction * glm::length(far - ray.origin);
    expectNear(along, far, 2e-3f, "reaches the far point");
    const Vec3 back = cam.worldToScreenPoint(along);
    EXPECT_NEAR(back.x, s.x, 2e-2);
    EXPECT_NEAR(back.y, s.y, 2e-2);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraSpaces, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(CameraBasics, TheScreenIsTheRenderContexts) {
    RenderScene scene;
    Camera& cam = scene.create("C").addComponent<Camera>();
    EXPECT_FLOAT_EQ(cam.aspect(), 16.0f / 9.0f);
    cam.rect = Rect{0, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam.aspect(), 8.0f / 9.0f);
    const Rect px = cam.pixelRect();
    EXPECT_FLOAT_EQ(px.width, 640);
    EXPECT_FLOAT_EQ(px.height, 720);
    scene.render.screenWidth = 600;
    scene.render.screenHeight = 800;
    EXPECT_FLOAT_EQ(cam.pixelRect().width, 300) << "read at every call, so a resize shows at once";
}

TEST(CameraBasics, WithNoRenderContextTheScreenIsEmptyAndPointsStayFinite) {
    Scene prefab;
    Camera& cam = prefab.create("C").addComponent<Camera>();
    EXPECT_EQ(cam.screenSize(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(cam.aspect(), 1.0f);
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        const Vec3 p = cam.screenToWorldPoint(Vec3(100, 100, 10));
        const Vec3 s = cam.worldToScreenPoint(Vec3(1, 2, 10));
        const Ray r = cam.screenPointToRay(Vec3(100, 100, 0));
        for (float v : {p.x, p.y, p.z, s.x, s.y, r.direction.x, r.direction.y, r.direction.z})
            EXPECT_TRUE(std::isfinite(v)) << (ortho ? "orthographic" : "perspective");
    }
}

TEST(CameraBasics, OrthographicSizeIsHalfTheViewHeightAndScreenOriginIsBottomLeft) {
    RenderScene scene;
    GameObject& o = scene.create("C");
    Camera& cam = o.addComponent<Camera>();
    cam.orthographic = true;
    cam.orthographicSize = 5;
    expectNear(cam.screenToWorldPoint(Vec3(0, 0, 10)), Vec3(-5 * 16.0f / 9.0f, -5, 10), 1e-3f, "bottom left");
    expectNear(cam.screenToWorldPoint(Vec3(1280, 720, 10)), Vec3(5 * 16.0f / 9.0f, 5, 10), 1e-3f, "top right");
    const Ray r = cam.screenPointToRay(Vec3(100, 100, 0));
    expectNear(r.direction, Vec3(0, 0, 1), 1e-6f, "orthographic rays are parallel");
}

TEST(CameraBasics, PerspectiveFieldOfViewIsVertical) {
    RenderScene scene;
    Camera& cam = scene.create("C").addComponent<Camera>();
    cam.fieldOfView = 90;
    // At distance 10 a 90-degree view is 20 units tall.
    expectNear(cam.screenToWorldPoint(Vec3(640, 720, 10)), Vec3(0, 10, 10), 1e-3f, "top edge");
    const Vec4 clip = cam.projectionMatrix() * cam.viewMatrix() * Vec4(0, 0, cam.nearClip, 1);
    EXPECT_NEAR(clip.z / clip.w, -1, 1e-5) << "near plane at depth -1";
}

TEST(CameraBasics, DumpAndLayers) {
    Scene scene;
    Camera& cam = scene.create("C").addComponent<Camera>();
    cam.fieldOfView = 18;
    cam.cullingMask = 1u << 9;
    EXPECT_TRUE(cam.drawsLayer(9));
    EXPECT_FALSE(cam.drawsLayer(0));
    Json j = Json::object();
    cam.dump(j);
    EXPECT_EQ(j["camera"], Json::parse(R"({"fieldOfView": 18, "orthographic": false, "orthographicSize": 5})"));
}

}  // namespace
}  // namespace eng::test
