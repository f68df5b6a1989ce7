// The runner's tap point: the collider's centre when a tap there meets the
// object first, else the nearest pixel that does; none when no pixel does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/screen_point.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/world/world.hpp"

namespace eng {
namespace {

constexpr int kStripLayer = 8;

// A perspective camera looking at the origin from z = -10 (1280 x 720), and
// a strip camera on top of it over the bottom quarter of the screen whose
// tiles cover that band where they stand.
struct Studio {
    std::unique_ptr<World> world;
    Camera* main = nullptr;
    Camera* strip = nullptr;

    Studio() {
        Log::setEcho(false);
        WorldOptions wo;
        wo.saveDir = std::filesystem::temp_directory_path();
        Platform p;
        p.clock = std::make_unique<FixedClock>(DateTime{2026, 12, 23, 10, 0, 0});
        world = std::make_unique<World>(std::move(wo), std::move(p));
        auto& scene = world->scene();
        auto& cam = scene.create("Main");
        cam.setLocalPosition({0, 0, -10});
        main = &cam.addComponent<Camera>();
        main->cullingMask = ~(1u << kStripLayer);
        auto& top = scene.create("StripCam");
        top.setLocalPosition({100, 0, -10});
        strip = &top.addComponent<Camera>();
        strip->orthographic = true;
        strip->orthographicSize = 1;
        strip->rect = Rect{0, 0, 1, 0.25f};
        strip->depth = 1;
        strip->cullingMask = 1u << kStripLayer;
    }
    GameObject& box(const std::string& name, Vec3 at, Vec3 size, GameObject* parent = nullptr, int layer = 0) {
        auto& o = world->scene().create(name, parent);
        o.setLocalPosition(at);
        o.setLayer(layer);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // A tile filling the strip camera's whole view (the bottom quarter).
    void stripFullOfTiles() { box("Tile", {100, 0, 0}, {20, 3, 0.1f}, nullptr, kStripLayer); }
    // What a tap at `p` meets through the main camera.
    const GameObject* mainHit(Vec2 p) const {
        auto hit = Physics::raycast(world->scene(), main->screenPointToRay(Vec3(p, 0)), 1e30f, main->cullingMask);
        return hit ? hit->object : nullptr;
    }
};

TEST(ScreenPoint, IsTheCentreWhereNothingElseIsMetFirst) {
    Studio s;
    auto& model = s.box("Model", {0, 0, 0}, {1, 1, 1});
    s.box("Label", {0, 0, -0.6f}, {0.5f, 0.2f, 0.01f}, &model);   // its own child does not hide it
    s.box("Twin", {0, 0, 0}, {1, 1, 1});                          // nor does a collider at the same depth
    s.stripFullOfTiles();
    auto p = objectScreenPoint(model);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 640, 0.01);
    EXPECT_NEAR(p->y, 360, 0.01);
    model.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_TRUE(objectScreenPoint(model)) << "a disabled collider keeps its point";
}

TEST(ScreenPoint, MovesToAPixelOnTheObjectThatIsOnScreenAndUncovered) {
    struct Case { const char* what; Vec3 at; Vec3 size; bool tiles; Vec3 lid; Vec3 lidSize; };
    const Case cases[] = {
        {"centre under the strip's tiles", {0, -2.4f, 0}, {1, 2, 1}, true, {}, {}},
        {"centre off the right edge", {6.9f, 0, 0}, {1, 1, 1}, false, {}, {}},
        {"centre behind a nearer collider", {0, 0, 0}, {2, 2, 1}, false, {0, 0, -2}, {1, 1, 0.1f}},
    };
    for (const auto& c : cases) {
        Studio s;
        auto& model = s.box("Model", c.at, c.size);
        if (c.tiles) s.stripFullOfTiles();
        if (c.lidSize.x > 0) s.box("Lid", c.lid, c.lidSize);
        auto p = objectScreenPoint(model);
        ASSERT_TRUE(p) << c.what;
        EXPECT_TRUE(p->x >= 0 && p->x < 1280 && p->y >= 0 && p->y < 720) << c.what;
        EXPECT_EQ(s.mainHit(*p), &model) << c.what;
        if (c.tiles) {
            EXPECT_GE(p->y, 180) << c.what << ": above the strip";
        }
    }
}

TEST(ScreenPoint, NoneWhenNoPixelOfTheColliderIsClear) {
    struct Case { const char* what; Vec3 at; bool tiles; bool lid; };
    const Case cases[] = {
        {"wholly under the strip's tiles", {0, -3.5f, 0}, true, false},
        {"wholly off screen", {30, 0, 0}, false, false},
        {"wholly behind a nearer collider", {0, 0, 0}, false, true},
    };
    for (const auto& c : cases) {
        Studio s;
        auto& model = s.box("Model", c.at, {0.5f, 0.5f, 0.5f});
        if (c.tiles) s.stripFullOfTiles();
        if (c.lid) s.box("Lid", {0, 0, -2}, {2, 2, 0.1f});
        EXPECT_EQ(findScreenPoint(model).issue, ScreenPointIssue::Covered) << c.what;
        auto p = objectScreenPoint(model);
        EXPECT_FALSE(p) << c.what << (p ? " at " + std::to_string(p->x) + ", " + std::to_string(p->y) : std::string());
    }
}

}  // namespace
}  // namespace eng
