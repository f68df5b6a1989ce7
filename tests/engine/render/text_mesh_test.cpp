// Text meshes measured with the fixed-advance measurer.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "tests/engine/render/render_scene.hpp"

namespace eng::test {
namespace {

TEST(FixedAdvance, WidestLineCodePointsAndLineCount) {
    FixedAdvanceMeasurer m;
    TextStyle style;
    struct Case { const char* text; int fontSize; float lineSpacing; Vec2 size; };
    const Case cases[] = {
        {"", 0, 1, {0, 0}},
        {"abcd", 0, 1, {2, 1}},
        {"ab\nabcdef", 0, 1, {3, 2}},
        {"ab\nabcdef", 0, 1.5f, {3, 2.5f}},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", 0, 1, {2, 1}},   // four Arabic letters, two bytes each
        {"abcd", 32, 1, {4, 2}},
    };
    for (const Case& c : cases) {
        style.fontSize = c.fontSize;
        style.lineSpacing = c.lineSpacing;
        const Vec2 s = m.measure(c.text, style);
        EXPECT_FLOAT_EQ(s.x, c.size.x) << c.text;
        EXPECT_FLOAT_EQ(s.y, c.size.y) << c.text;
    }
}

class TextMeshBounds : public ::testing::Test {
protected:
    RenderScene scene;
    GameObject& parent = scene.create("Box");
    GameObject& object = scene.create("Money", &parent);
    TextMesh& text = object.addComponent<TextMesh>();

    void SetUp() override {
        text.text = "1000";   // 2 x 1 at character size 1
        text.style.characterSize = 0.1f;
        parent.setLocalScale(Vec3(2, 3, 1));
        object.setLocalPosition(Vec3(1, 1, 0));
    }
};

TEST_F(TextMeshBounds, WorldSizeIsMeasureTimesCharacterSizeTimesScale) {
    EXPECT_EQ(text.localSize(), Vec2(2, 1));
    const Vec2 w = text.worldSize();
    EXPECT_FLOAT_EQ(w.x, 0.4f);
    EXPECT_FLOAT_EQ(w.y, 0.3f);
}

TEST_F(TextMeshBounds, AnchorPlacesTheBlock) {
    struct Case { TextAnchor anchor; Vec2 min; Vec2 max; };
    // The object sits at world (2, 3); the block is 0.4 x 0.3 in the world.
    const Case cases[] = {
        {TextAnchor::MiddleCenter, {1.8f, 2.85f}, {2.2f, 3.15f}},
        {TextAnchor::UpperLeft, {2.0f, 2.7f}, {2.4f, 3.0f}},
        {TextAnchor::LowerRight, {1.6f, 3.0f}, {2.0f, 3.3f}},
        {TextAnchor::MiddleLeft, {2.0f, 2.85f}, {2.4f, 3.15f}},
    };
    for (const Case& c : cases) {
        text.style.anchor = c.anchor;
        Vec3 mn, mx;
        text.worldBounds(mn, mx);
        EXPECT_NEAR(mn.x, c.min.x, 1e-5) << static_cast<int>(c.anchor);
        EXPECT_NEAR(mn.y, c.min.y, 1e-5) << static_cast<int>(c.anchor);
        EXPECT_NEAR(mx.x, c.max.x, 1e-5) << static_cast<int>(c.anchor);
        EXPECT_NEAR(mx.y, c.max.y, 1e-5) << static_cast<int>(c.anchor);
    }
}

TEST_F(TextMeshBounds, DumpShowsTextCharacterSizeAndWorldBounds) {
    Json j = Json::object();
    text.dump(j);
    EXPECT_EQ(j["text"], "1000");
    EXPECT_FLOAT_EQ(j["characterSize"].get<float>(), 0.1f);
    EXPECT_FLOAT_EQ(j["textBounds"][0].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(j["textBounds"][1].get<float>(), 0.3f);
    EXPECT_TRUE(j.contains("renderer"));
}

TEST(TextMeshWithoutMeasurer, MeasuresNothingInASceneWithNoRenderContext) {
    Scene prefab;
    TextMesh& t = prefab.create("Label").addComponent<TextMesh>();
    t.text = "1000";
    EXPECT_EQ(t.localSize(), Vec2(0, 0));
    EXPECT_EQ(t.worldSize(), Vec2(0, 0));
}

}  // namespace
}  // namespace eng::test
