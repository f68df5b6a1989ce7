// Ray casts: nearest hit, layer masks, inactive objects and disabled colliders.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {
namespace {

// Places boxes along the z axis and casts from the origin towards +z. Boxes keep their default
// size of 1, so one placed at z = 5 spans 4.5 to 5.5 and is met at distance 4.5.
class Raycast : public ::testing::Test {
protected:
    // A box of size 1 at z on the given layer.
    BoxCollider& box(const char* name, float z, int layer = 0, GameObject* parent = nullptr) {
        GameObject& o = scene.create(name, parent);
        o.setLocalPosition(Vec3(0, 0, z));
        o.setLayer(layer);
        return o.addComponent<BoxCollider>();
    }
    // Passes the all-layers mask unless told otherwise, which is not the default of
    // Physics::raycast() itself.
    std::optional<RaycastHit> cast(uint32_t mask = Physics::kAllLayers, float maxDistance = 500) {
        return physics.raycast(Ray{Vec3(0, 0, 0), Vec3(0, 0, 1)}, maxDistance, mask);
    }

    // Must be declared before physics, which takes its address. Members are built in order of
    // declaration and destroyed in reverse, so the scene outlives its user.
    Scene scene;
    Physics physics{&scene};
};

// The far box is created first, so returning the first one found would fail. The box behind is as
// close to the origin as the near one and must be left out because of its direction.
TEST_F(Raycast, HitsTheNearestColliderWithPointAndDistance) {
    box("Far", 10);
    box("Near", 5);
    box("Behind", -5);
    auto hit = cast();
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_EQ(hit->collider, hit->object->getComponent<BoxCollider>());
    EXPECT_FLOAT_EQ(hit->distance, 4.5f);
    EXPECT_FLOAT_EQ(hit->point.z, 4.5f);
}

// Bit n of the mask stands for layer n. With both bits set, the nearer tile at 5 wins over the
// button at 10.
TEST_F(Raycast, LayerMaskSelectsLayers) {
    box("Tile", 5, 8);
    box("Button", 10, 9);
    EXPECT_EQ(cast(1u << 9)->object->name(), "Button");
    EXPECT_EQ(cast(1u << 8)->object->name(), "Tile");
    EXPECT_FALSE(cast(1u << 11));
    EXPECT_EQ(cast((1u << 8) | (1u << 9))->object->name(), "Tile");
}

// Calls raycast() with the ray alone, since cast() would supply its own mask. The ignored box is
// the nearer one, so it would be returned if the default mask included its layer.
TEST_F(Raycast, DefaultMaskSkipsIgnoreRaycast) {
    box("Ignored", 5, Physics::kIgnoreRaycastLayer);
    box("Seen", 10, 0);
    EXPECT_EQ(physics.raycast(Ray{Vec3(0), Vec3(0, 0, 1)})->object->name(), "Seen");
}

// The limit applies to the surface, not the centre: the front face is at 10 - 0.5 = 9.5, out of
// reach for 9 but within 9.6.
TEST_F(Raycast, MaxDistanceLimitsHits) {
    box("Box", 10);
    EXPECT_FALSE(cast(Physics::kAllLayers, 9));
    EXPECT_TRUE(cast(Physics::kAllLayers, 9.6f));
}

// The three boxes that must be skipped stand at 3, 4 and 5, in front of the visible one at 8.
// Switching the parent back on is enough to bring its child back as the nearest hit.
TEST_F(Raycast, InactiveObjectsAndDisabledCollidersAreNotHit) {
    BoxCollider& disabled = box("Disabled", 3);
    disabled.setEnabled(false);
    GameObject& hiddenParent = scene.create("Hidden");
    box("UnderHidden", 4, 0, &hiddenParent);
    hiddenParent.setActive(false);
    BoxCollider& self = box("SelfInactive", 5);
    self.gameObject().setActive(false);
    box("Visible", 8);
    EXPECT_EQ(cast()->object->name(), "Visible");
    hiddenParent.setActive(true);
    EXPECT_EQ(cast()->object->name(), "UnderHidden");
}

// The origin lies in the middle of the first box, which spans -0.5 to 0.5. Its far side must not
// count as a hit either.
TEST_F(Raycast, RayStartingInsideABoxDoesNotHitIt) {
    box("Around", 0);
    box("Ahead", 5);
    EXPECT_EQ(cast()->object->name(), "Ahead");
}

TEST_F(Raycast, BoxesTurnAndScaleWithTheirObject) {
    BoxCollider& c = box("Turned", 10);
    c.size = Vec3(4, 1, 1);
    c.center = Vec3(2, 0, 0);   // the box spans local x 0..4
    GameObject& o = c.gameObject();
    const Ray sideways{Vec3(0, 0, 0), glm::normalize(Vec3(0, 0, 1))};
    // The ray runs exactly along the face at x = 0, and touching a face counts as a hit.
    EXPECT_TRUE(physics.raycast(sideways, 100, Physics::kAllLayers));
    // Turned 90 degrees about y, local +x points along world -z: the box now
    // spans world z 6..10 in front of the ray.
    o.setLocalEulerAngles(Vec3(0, 90, 0));
    auto hit = physics.raycast(sideways, 100, Physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6, 1e-4);
    // Scaling shrinks the centre offset along with the size: local x 0..4 becomes 0..2, so the box
    // reaches from z = 10 back to 8.
    o.setLocalScale(Vec3(0.5f, 1, 1));   // now 8..10
    EXPECT_NEAR(physics.raycast(sideways, 100, Physics::kAllLayers)->distance, 8, 1e-4);
    Vec3 mn, mx;
    c.worldBounds(mn, mx);
    EXPECT_NEAR(mn.z, 8, 1e-4);
    EXPECT_NEAR(mx.z, 10, 1e-4);
    // After the turn, the width along world x comes from the box's local z size of 1.
    EXPECT_NEAR(mx.x - mn.x, 1, 1e-4);
}

// A Physics built without a scene reports no hit.
TEST_F(Raycast, NoSceneNoHit) {
    Physics none;
    EXPECT_FALSE(none.raycast(Ray{}, 100, Physics::kAllLayers));
}

// Layer 0 is a real layer, so an unknown name gives -1. A number without a name gives an empty
// string.
TEST(Layers, NamesAndNumbers) {
    EXPECT_EQ(Physics::nameToLayer("Water"), 4);
    EXPECT_EQ(Physics::layerToName(4), "Water");
    EXPECT_EQ(Physics::nameToLayer("Default"), 0);
    EXPECT_EQ(Physics::nameToLayer("Nope"), -1);
    EXPECT_EQ(Physics::layerToName(17), "");
}

// The size is never set here, so this also fixes the default of 1 on each axis that the ray tests
// rely on.
TEST(BoxColliderDump, ShowsEnabledCenterAndSize) {
    Scene scene;
    auto& c = scene.create("B").addComponent<BoxCollider>();
    c.center = Vec3(1, 2, 3);
    c.setEnabled(false);
    Json j = Json::object();
    c.dump(j);
    EXPECT_EQ(j["collider"], Json::parse(R"({"enabled": false, "center": [1, 2, 3], "size": [1, 1, 1]})"));
}

}  // namespace
}  // namespace eng::test
