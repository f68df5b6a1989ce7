// Materials, shared and per-renderer, and renderer bounds and dumps.
#include <gtest/gtest.h>

#include "engine/render/primitives.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {
namespace {

TEST(MaterialProperties, UnsetColoursAreWhiteAndTexturesNull) {
    Material m("M");
    EXPECT_EQ(m.color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(m.hasColor("_DecalColor"));
    EXPECT_EQ(m.getTexture("_DecalTex"), nullptr);
    m.setColor("_DecalColor", Color{1, 0, 0, 1});
    m.setTexture("_DecalTex", std::make_shared<Texture>("decal", 2, 2));
    EXPECT_TRUE(m.hasColor("_DecalColor"));
    EXPECT_EQ(m.getColor("_DecalColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m.getTexture("_DecalTex")->name(), "decal");
}

class RendererMaterials : public ::testing::Test {
protected:
    Scene scene;
    MaterialPtr shared = std::make_shared<Material>("Cloth");
    MeshRenderer& a = make("A");
    MeshRenderer& b = make("B");

    MeshRenderer& make(const char* name) {
        auto& r = scene.create(name).addComponent<MeshRenderer>();
        r.setSharedMaterial(shared);
        return r;
    }
};

TEST_F(RendererMaterials, SharedChangesReachEveryRendererInstanceChangesOnlyOne) {
    shared->setColor(Color{0, 1, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->color(), (Color{0, 1, 0, 1}));
    MaterialPtr own = a.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->color(), (Color{0, 1, 0, 1})) << "the copy starts as the shared one";
    own->setColor(Color{1, 0, 0, 1});
    EXPECT_EQ(shared->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(a.material(), own) << "made once";
    EXPECT_EQ(a.sharedMaterial(), own) << "the renderer now draws its copy";
    a.setSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared);
    EXPECT_NE(a.material(), own) << "a new shared material gives a new copy";
}

TEST_F(RendererMaterials, EmptySlotGetsADefaultMaterial) {
    EXPECT_EQ(a.sharedMaterial(3), nullptr);
    MaterialPtr m = a.material(2);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Default");
    EXPECT_EQ(a.sharedMaterials().size(), 3u);
}

TEST_F(RendererMaterials, InstantiatedCopiesGetTheirOwnInstances) {
    MaterialPtr own = a.material();
    own->setColor(Color{0, 0, 1, 1});
    GameObject& copy = scene.instantiate(a.gameObject());
    auto* c = copy.getComponent<MeshRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->sharedMaterial(), own);
    EXPECT_EQ(c->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(c->material(), c->sharedMaterial()) << "the copy already owns it";
    GameObject& copyB = scene.instantiate(b.gameObject());
    EXPECT_EQ(copyB.getComponent<MeshRenderer>()->sharedMaterial(), shared) << "shared stays shared";
}

TEST_F(RendererMaterials, DumpShowsTheRendererEntry) {
    shared->setMainTexture(std::make_shared<Texture>("GenTextures/denim", 1, 1));
    shared->mainTextureScale = Vec2(2, 3);
    a.setEnabled(false);
    Json j = Json::object();
    a.dump(j);
    EXPECT_EQ(j["renderer"], Json::parse(R"({"enabled": false, "material": "Cloth",
        "mainTexture": "GenTextures/denim", "mainColor": [1, 1, 1, 1], "textureScale": [2, 3]})"));
}

// Pictures keep their first row at v = 0: a quad's top edge must map there,
// or every picture on a quad (backgrounds, thumbnails) shows upside down.
TEST(MeshBounds, QuadShowsThePicturesFirstRowAtItsTop) {
    MeshPtr quad = makeQuadMesh();
    ASSERT_EQ(quad->positions.size(), quad->uvs.size());
    for (size_t i = 0; i < quad->positions.size(); ++i) {
        EXPECT_EQ(quad->uvs[i].x, quad->positions[i].x > 0 ? 1.0f : 0.0f) << i;
        EXPECT_EQ(quad->uvs[i].y, quad->positions[i].y > 0 ? 0.0f : 1.0f) << i;
    }
}

TEST(MeshBounds, PrimitivesBoundsAndWorldBoundsThroughTheObject) {
    MeshPtr cube = makeCubeMesh();
    EXPECT_EQ(cube->triangleCount(), 12);
    EXPECT_EQ(cube->boundsMin, Vec3(-0.5f));
    EXPECT_EQ(cube->boundsMax, Vec3(0.5f));
    MeshPtr quad = makePrimitiveMesh("quad");
    EXPECT_EQ(quad->triangleCount(), 2);
    EXPECT_EQ(makePrimitiveMesh("sphere"), nullptr);

    Scene scene;
    GameObject& parent = scene.create("P");
    parent.setLocalScale(Vec3(2));
    GameObject& o = scene.create("O", &parent);
    o.setLocalPosition(Vec3(1, 0, 0));
    o.setLocalEulerAngles(Vec3(0, 0, 90));
    o.setLocalScale(Vec3(3, 1, 1));
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = cube;
    Vec3 mn, mx;
    r.worldBounds(mn, mx);
    // Local x (3 long) turned onto world y, all doubled by the parent.
    EXPECT_NEAR(mn.x, 1, 1e-4);
    EXPECT_NEAR(mx.x, 3, 1e-4);
    EXPECT_NEAR(mn.y, -3, 1e-4);
    EXPECT_NEAR(mx.y, 3, 1e-4);
    EXPECT_NEAR(mx.z - mn.z, 2, 1e-4);
}

TEST(MeshBounds, EmptyMeshHasZeroBounds) {
    Mesh m;
    m.computeBounds();
    EXPECT_EQ(m.boundsMin, Vec3(0));
    EXPECT_EQ(m.triangleCount(), 0);
}

TEST(SpriteRendererTest, BoundsAndDump) {
    Scene scene;
    GameObject& o = scene.create("S");
    o.setLocalPosition(Vec3(1, 1, 0));
    auto& s = o.addComponent<SpriteRenderer>();
    s.size = Vec2(2, 4);
    s.color = Color{1, 0, 0, 0.5f};
    s.sprite = std::make_shared<Texture>("star", 1, 1);
    Vec3 mn, mx;
    s.worldBounds(mn, mx);
    EXPECT_EQ(mn, Vec3(0, -1, 0));
    EXPECT_EQ(mx, Vec3(2, 3, 0));
    Json j = Json::object();
    s.dump(j);
    EXPECT_EQ(j["renderer"]["mainTexture"], "star");
    EXPECT_EQ(j["renderer"]["mainColor"], Json::parse("[1, 0, 0, 0.5]"));
}

TEST(TextureTest, SetPixelsBumpsTheVersion) {
    Texture t("t", 2, 1);
    EXPECT_EQ(t.pixels().size(), 8u);
    const uint64_t v = t.version();
    t.setPixels(1, 1, {1, 2, 3, 4});
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.width(), 1);
}

}  // namespace
}  // namespace eng::test
