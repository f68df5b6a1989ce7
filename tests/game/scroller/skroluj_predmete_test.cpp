// The vertical drag strip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"
#include "game/scroller/scroller_components.hpp"
#include "game/scroller/skroluj_predmete.hpp"

namespace {

// Main camera: 72 px per unit around the origin. "ItemHat" covers the
// screen's centre, "item lower case" sits left of it.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 }, { "type": "Input" } ] },
  { "name": "Drawer", "position": [0, 0, 5], "components": [ { "type": "SkrolujPredmete" } ] },
  { "name": "ItemHat", "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] },
  { "name": "item lower case", "position": [-3, 0, 0], "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] } ] })";

// Each test gets a new world with default options and the scene above. at() sets the pointer and
// runs one frame; press() and release() change the button first, so the button and the position
// arrive in the same frame.
class DragStrip : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::setEcho(false);
        Game::registerWithWorlds();
        world = std::make_unique<eng::World>(eng::WorldOptions{}, eng::Platform{});
        setUpScroller(*world);
        ASSERT_FALSE(eng::loadSceneText(kScene, "drawer.json", world->scene(), world->componentTypes()).empty());
        // One frame with no button down, before the test sends any input.
        world->step(1 / 60.0f);
    }
    void TearDown() override { eng::Log::setEcho(true); }

    SkrolujPredmete& strip() { return *world->scene().find("Drawer")->getComponent<SkrolujPredmete>(); }
    float y() { return world->scene().find("Drawer")->localPosition().y; }
    void at(float px, float py) {
        world->input().setPointer({px, py});
        world->step(1 / 60.0f);
    }
    void press(float px, float py) {
        world->input().pressButton(0);
        at(px, py);
    }
    void release(float px, float py) {
        world->input().releaseButton(0);
        at(px, py);
    }

    std::unique_ptr<eng::World> world;
};

}  // namespace

TEST_F(DragStrip, NothingMovesBeforeADragPassesOverAnItem) {
    press(640, 600);
    // 600 px is 240 px above the centre, over three units up and clear of both colliders, so this
    // whole drag touches no item.
    for (int i = 1; i <= 5; ++i) at(640, 600 + 10.0f * i);
    release(640, 650);
    EXPECT_EQ(y(), 0.0f);
    EXPECT_EQ(strip().aap, 0);
    // 216 px at 72 px per unit are the 3 units to the object's centre, so the pointer does hit its
    // collider and only the name can rule it out.
    press(640 - 216, 360);   // "item lower case": not an "Item"
    at(640 - 216, 380);
    EXPECT_EQ(strip().aap, 0);
    EXPECT_EQ(y(), 0.0f);
}

TEST_F(DragStrip, OverAnItemTheStripFollowsAtTwoThousandthsAPixelAndGlides) {
    press(640, 360);
    at(640, 390);   // 30 px up over "ItemHat": force 6, moves 0.06
    EXPECT_EQ(strip().aap, 1);
    EXPECT_NEAR(y(), 0.06f, 1e-6);
    release(640, 390);
    // The drag's own frame moves the strip first and then decays the force, so the glide starts at
    // 5.52 instead of 6.
    float force = 6 * 0.92f;
    float expected = 0.06f;
    // The release frame glides on too: 1 + 10 frames after the drag's own.
    for (int n = 0; n < 11; ++n) {
        expected += force * 0.01f;
        force *= 0.92f;
    }
    for (int n = 0; n < 10; ++n) world->step(1 / 60.0f);
    EXPECT_NEAR(y(), expected, 1e-5);
    // Twelve decays: one in the drag's frame, one in the release frame and ten in the frames after
    // it.
    EXPECT_NEAR(strip().force, 6 * std::pow(0.92f, 12), 1e-5);
}

TEST_F(DragStrip, APressWithoutMovementStopsAGlideAndLaterDragsNeedNoItem) {
    press(640, 360);
    at(640, 390);
    release(640, 390);
    world->step(1 / 60.0f);
    press(100, 700);   // far from any item
    // Read after the press has had its frame, so the two still frames that follow must add
    // nothing.
    const float stopped = y();
    at(100, 700);
    at(100, 700);
    EXPECT_EQ(y(), stopped);
    // No item lies under this point; the drag counts because the first one already passed over
    // "ItemHat".
    at(100, 690);   // 10 px down: −0.02
    EXPECT_NEAR(y(), stopped - 0.02f, 1e-6);
}
