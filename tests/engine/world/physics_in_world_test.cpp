// The world's physics with a camera: the ray through an object's screen point hits it.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"

namespace eng::test {
namespace {

TEST(PhysicsInWorld, RayFromTheCameraThroughAColliderCentreHitsIt) {
    Log::setEcho(false);
    World world(WorldOptions{}, Platform{});
    // The button is turned by 30 degrees and its box is shifted by 0.2 along its own x axis. The
    // large tile lies 2 units behind it on another layer, so one ray can meet both.
    auto made = loadSceneText(R"({ "objects": [
        { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "fieldOfView": 30 } ] },
        { "name": "Category_3", "layer": 9, "position": [1.5, -1, 0], "rotation": [0, 0, 30],
          "components": [ { "type": "BoxCollider", "size": [1, 0.5, 0.2], "center": [0.2, 0, 0] } ] },
        { "name": "Tile", "layer": 8, "position": [1.5, -1, 2],
          "components": [ { "type": "BoxCollider", "size": [3, 3, 0.2] } ] } ] })",
                              "scene.json", world.scene(), world.componentTypes());
    ASSERT_EQ(made.size(), 3u);
    const Camera* cam = made[0]->getComponent<Camera>();
    const auto* button = made[1]->getComponent<BoxCollider>();
    // The shift turns with the object: the centre lies near x = 1.5 + 0.2 × cos 30° = 1.67 and y =
    // -1 + 0.2 × sin 30° = -0.9. Using the object's position instead would skip the rotation.
    const Vec3 screen = cam->worldToScreenPoint(button->worldCenter());
    const Ray ray = cam->screenPointToRay(screen);
    // The last argument is a bit mask of layers, so 1u << 9 tests layer 9 alone.
    auto hit = world.physics().raycast(ray, 500, 1u << 9);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Category_3");
    // The button is in front but on layer 9, so the mask for layer 8 lets the ray pass on to the
    // tile.
    EXPECT_EQ(world.physics().raycast(ray, 500, 1u << 8)->object->name(), "Tile");
    EXPECT_EQ(world.physics().raycast(ray, 500, Physics::kAllLayers)->object->name(), "Category_3") << "nearest";
    // The camera stands at z = -10 and the button near z = 0, so a ray of length 5 ends about
    // halfway.
    EXPECT_FALSE(world.physics().raycast(ray, 5, Physics::kAllLayers)) << "beyond the max distance";
    Log::setEcho(true);
}

}  // namespace
}  // namespace eng::test
