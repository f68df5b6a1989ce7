// Scene-file readers of the render components (no world: paths are kept).
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_components_io.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {
namespace {

class RenderReaders : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        registerRenderComponents(types);
    }
    void TearDown() override { Log::setEcho(true); }
    GameObject& load(const std::string& components) {
        auto made = loadSceneText(R"({ "name": "O", "components": [ )" + components + " ] }", "t.json", scene, types,
                                  nullptr);
        EXPECT_EQ(made.size(), 1u);
        return *made.at(0);
    }
    ComponentTypes types;
    Scene scene;
};

TEST_F(RenderReaders, Camera) {
    GameObject& o = load(R"({ "type": "Camera", "fieldOfView": 18, "orthographic": true, "orthographicSize": 2.5,
        "rect": [0, 0, 0.5, 1], "depth": 3, "cullingLayers": [8, 9], "clearFlags": "depthOnly",
        "backgroundColor": [0, 0, 0, 1] })");
    auto* c = o.getComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->fieldOfView, 18);
    EXPECT_TRUE(c->orthographic);
    EXPECT_FLOAT_EQ(c->orthographicSize, 2.5f);
    EXPECT_FLOAT_EQ(c->rect.width, 0.5f);
    EXPECT_FLOAT_EQ(c->depth, 3);
    EXPECT_EQ(c->cullingMask, (1u << 8) | (1u << 9));
    EXPECT_EQ(c->clearFlags, ClearFlags::DepthOnly);
    EXPECT_EQ(c->backgroundColor, (Color{0, 0, 0, 1}));
}

TEST_F(RenderReaders, MeshRendererPrimitiveAndKeptPaths) {
    GameObject& o = load(R"({ "type": "MeshRenderer", "mesh": "cube", "materials": ["Mat/a", "Mat/b"], "enabled": false },
                            { "type": "MeshRenderer", "mesh": "FBX/2_GEO_Jakna01#Jakna" })");
    auto rs = o.getComponents<MeshRenderer>();
    ASSERT_EQ(rs.size(), 2u);
    ASSERT_NE(rs[0]->mesh, nullptr);
    EXPECT_EQ(rs[0]->mesh->triangleCount(), 12);
    EXPECT_FALSE(rs[0]->enabled());
    EXPECT_EQ(rs[0]->materialPaths, (std::vector<std::string>{"Mat/a", "Mat/b"}));
    EXPECT_EQ(rs[1]->mesh, nullptr);
    EXPECT_EQ(rs[1]->meshPath, "FBX/2_GEO_Jakna01#Jakna");
}

TEST_F(RenderReaders, TextMeshSpriteAndParticles) {
    GameObject& o = load(R"({ "type": "TextMesh", "text": "Hi", "characterSize": 0.05, "fontSize": 32,
                              "anchor": "UpperLeft", "alignment": "Right", "color": [1, 0, 0] },
                            { "type": "SpriteRenderer", "sprite": "GenTextures/star", "size": [2, 3] },
                            { "type": "ParticleEmitter", "rate": 5, "loop": true, "gravity": [0, 0, 0], "maxParticles": 7 })");
    auto* t = o.getComponent<TextMesh>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "Hi");
    EXPECT_FLOAT_EQ(t->style.characterSize, 0.05f);
    EXPECT_EQ(t->style.fontSize, 32);
    EXPECT_EQ(t->style.anchor, TextAnchor::UpperLeft);
    EXPECT_EQ(t->style.alignment, TextAlignment::Right);
    EXPECT_EQ(t->color, (Color{1, 0, 0, 1}));
    auto* s = o.getComponent<SpriteRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->spritePath, "GenTextures/star");
    EXPECT_EQ(s->size, Vec2(2, 3));
    auto* p = o.getComponent<ParticleEmitter>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->loop);
    EXPECT_EQ(p->maxParticles, 7);
    EXPECT_EQ(p->gravity, Vec3(0));
}

TEST_F(RenderReaders, UnknownEnumNamesKeepTheDefaultAndAreLogged) {
    GameObject& o = load(R"({ "type": "TextMesh", "anchor": "Middle" })");
    EXPECT_EQ(o.getComponent<TextMesh>()->style.anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(Log::lines().size(), 1u);
}

// A bad value costs only itself: the component is made, the other fields are
// read, and the one line names the file, the object, the component and the field.
TEST_F(RenderReaders, ABadValueIsOneLineNamingFileObjectAndFieldAndKeepsTheDefault) {
    auto made = loadSceneText(R"({ "name": "Room", "children": [ { "name": "Cam", "components": [
        { "type": "Camera", "fieldOfView": "wide", "depth": 2, "cullingLayers": [3, 40], "rect": [0, 0, 1] },
        { "type": "SpriteRenderer", "materials": ["Mat/a", 5], "size": [2, 3] } ] } ] })",
                              "Scene/Studio.json", scene, types, nullptr);
    ASSERT_EQ(made.size(), 1u);
    GameObject* cam = made[0]->find("Cam");
    ASSERT_NE(cam, nullptr);
    auto* c = cam->getComponent<Camera>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->fieldOfView, Camera().fieldOfView);
    EXPECT_FLOAT_EQ(c->depth, 2);
    EXPECT_EQ(c->cullingMask, Camera().cullingMask) << "a layer beyond 31 is not folded onto another one";
    EXPECT_FLOAT_EQ(c->rect.width, Camera().rect.width);
    auto* s = cam->getComponent<SpriteRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->materialPaths.empty());
    EXPECT_EQ(s->size, Vec2(2, 3));
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{
        "Scene/Studio.json: object Room/Cam, Camera: \"fieldOfView\" is not a number; default kept",
        "Scene/Studio.json: object Room/Cam, Camera: \"cullingLayers\" holds a layer outside 0 to 31; default kept",
        "Scene/Studio.json: object Room/Cam, Camera: \"rect\" is not [x, y, width, height]; default kept",
        "Scene/Studio.json: object Room/Cam, SpriteRenderer: \"materials\" is not a list, each a text; default kept"}));
}

}  // namespace
}  // namespace eng::test
