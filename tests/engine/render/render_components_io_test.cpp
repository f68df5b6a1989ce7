// Scene-file readers of the render components, loading what they name
// through a fake RenderAssets in the scene's RenderContext.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_components_io.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"

namespace eng::test {
namespace {

// Answers from small tables and writes down every path asked for.
class FakeAssets final : public RenderAssets {
    Scene models;   // first: built before the tables point into it

public:
    FakeAssets() {
        GameObject& model = models.create("Jakna01");
        models.create("Rukav", &model).addComponent<MeshRenderer>().mesh = mesh("RukavMesh");
        models.create("Jakna", &model).addComponent<MeshRenderer>().mesh = mesh("JaknaMesh");
        prefabs["FBX/2_GEO_Jakna01"] = &model;
        materials["Mat/a"] = std::make_shared<Material>("a");
        materials["Mat/b"] = std::make_shared<Material>("b");
        textures["GenTextures/star"] = std::make_shared<Texture>("star", 1, 1);
    }
    MaterialPtr loadMaterial(std::string_view path) override { return ask(materials, path); }
    TexturePtr loadTexture(std::string_view path) override { return ask(textures, path); }
    const GameObject* loadPrefab(std::string_view path) override { return ask(prefabs, path); }

    std::vector<std::string> asked;
    std::map<std::string, MaterialPtr, std::less<>> materials;
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, const GameObject*, std::less<>> prefabs;

private:
    static MeshPtr mesh(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        return m;
    }
    template <class Map>
    typename Map::mapped_type ask(const Map& map, std::string_view path) {
        asked.emplace_back(path);
        auto it = map.find(path);
        return it == map.end() ? nullptr : it->second;
    }
};

class RenderReaders : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        registerRenderComponents(types);
        render.assets = &assets;
        scene.context().provide(&render);
    }
    void TearDown() override { Log::setEcho(true); }
    GameObject& load(const std::string& components) {
        auto made = loadSceneText(R"({ "name": "O", "components": [ )" + components + " ] }", "t.json", scene, types);
        EXPECT_EQ(made.size(), 1u);
        return *made.at(0);
    }
    ComponentTypes types;
    FakeAssets assets;
    RenderContext render;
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

TEST_F(RenderReaders, MeshRendererLoadsItsMaterialsAndModelMeshThroughTheContext) {
    GameObject& o = load(R"({ "type": "MeshRenderer", "mesh": "cube", "materials": ["Mat/a", "Mat/b"], "enabled": false },
                            { "type": "MeshRenderer", "mesh": "FBX/2_GEO_Jakna01#Jakna" },
                            { "type": "MeshRenderer", "mesh": "FBX/2_GEO_Jakna01" })");
    auto rs = o.getComponents<MeshRenderer>();
    ASSERT_EQ(rs.size(), 3u);
    ASSERT_NE(rs[0]->mesh, nullptr);
    EXPECT_EQ(rs[0]->mesh->triangleCount(), 12);
    EXPECT_FALSE(rs[0]->enabled());
    EXPECT_EQ(rs[0]->sharedMaterial(0), assets.materials["Mat/a"]);
    EXPECT_EQ(rs[0]->sharedMaterial(1), assets.materials["Mat/b"]);
    ASSERT_NE(rs[1]->mesh, nullptr);
    EXPECT_EQ(rs[1]->mesh->name, "JaknaMesh") << "the mesh of the object named after '#'";
    ASSERT_NE(rs[2]->mesh, nullptr);
    EXPECT_EQ(rs[2]->mesh->name, "RukavMesh") << "without '#': the model's first mesh";
    EXPECT_EQ(assets.asked, (std::vector<std::string>{"Mat/a", "Mat/b", "FBX/2_GEO_Jakna01", "FBX/2_GEO_Jakna01"}))
        << "a primitive mesh asks for nothing";
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(RenderReaders, WhatTheLoaderLacksIsLoggedAndLeftEmpty) {
    GameObject& o = load(R"({ "type": "MeshRenderer", "mesh": "FBX/2_GEO_Jakna01#Dugme", "materials": ["Mat/a", "Mat/none"] },
                            { "type": "SpriteRenderer", "sprite": "GenTextures/none" })");
    auto* r = o.getComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(0), assets.materials["Mat/a"]);
    EXPECT_EQ(r->sharedMaterial(1), nullptr);
    EXPECT_EQ(r->mesh, nullptr);
    EXPECT_EQ(o.getComponent<SpriteRenderer>()->sprite, nullptr);
    ASSERT_EQ(Log::lines().size(), 3u);
    EXPECT_NE(Log::lines()[0].find("Mat/none"), std::string::npos);
    EXPECT_NE(Log::lines()[1].find("Dugme"), std::string::npos);
    EXPECT_NE(Log::lines()[2].find("GenTextures/none"), std::string::npos);
}

TEST(RenderReadersWithoutContext, LoadNothingAndSayItOnceForEachRenderer) {
    Log::setEcho(false);
    Log::clear();
    ComponentTypes types;
    registerRenderComponents(types);
    Scene bare;
    auto made = loadSceneText(R"({ "name": "O", "components": [
        { "type": "MeshRenderer", "mesh": "FBX/x", "materials": ["Mat/a", "Mat/b"] },
        { "type": "MeshRenderer", "mesh": "quad" },
        { "type": "SpriteRenderer", "sprite": "GenTextures/star" } ] })", "t.json", bare, types);
    ASSERT_EQ(made.size(), 1u);
    auto rs = made[0]->getComponents<MeshRenderer>();
    EXPECT_EQ(rs[0]->mesh, nullptr);
    EXPECT_EQ(rs[0]->sharedMaterial(0), nullptr);
    EXPECT_NE(rs[1]->mesh, nullptr) << "primitives need no loader";
    EXPECT_EQ(made[0]->getComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(Log::lines().size(), 2u);
    Log::setEcho(true);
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
    EXPECT_EQ(s->sprite, assets.textures["GenTextures/star"]);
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
                              "Scene/Studio.json", scene, types);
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
    EXPECT_TRUE(s->sharedMaterials().empty()) << "a list with a non-path entry loads nothing";
    EXPECT_EQ(s->size, Vec2(2, 3));
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{
        "Scene/Studio.json: object Room/Cam, Camera: \"fieldOfView\" is not a number; default kept",
        "Scene/Studio.json: object Room/Cam, Camera: \"cullingLayers\" holds a layer outside 0 to 31; default kept",
        "Scene/Studio.json: object Room/Cam, Camera: \"rect\" is not [x, y, width, height]; default kept",
        "Scene/Studio.json: object Room/Cam, SpriteRenderer: \"materials\" is not a list, each a text; default kept"}));
}

}  // namespace
}  // namespace eng::test
