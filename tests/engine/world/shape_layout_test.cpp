// ShapeLayout: the objects it names take the first variant that serves the
// screen's shape from awake on, follow a resize into another variant, and
// get their authored values back when no variant serves the screen.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/shape_layout.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"

namespace eng::test {
namespace {

// A panel with a button and a camera; portrait moves and shrinks the button
// and puts the camera's viewport across the bottom; 4:3 only moves it.
const char* kScene = R"({ "name": "UI", "components": [ { "type": "ShapeLayout", "variants": [
      { "maxAspect": 1.0, "objects": {
          "Panel/Button": { "position": [0, -1, 0], "scale": [0.5, 0.5, 1] },
          "Strip": { "rect": [0, 0, 1, 0.1] } } },
      { "maxAspect": 1.5, "objects": { "Panel/Button": { "position": [0.5, -2, 0] } } } ] } ],
  "children": [
    { "name": "Panel", "position": [3, 0, 0], "children": [
        { "name": "Button", "position": [1, 2, 0], "scale": [2, 2, 1] },
        { "name": "Other", "position": [4, 4, 0] } ] },
    { "name": "Strip", "components": [ { "type": "Camera", "orthographic": true, "rect": [0.3, 0, 0.7, 0.275] } ] } ] })";

// One screen size and what the layout must show on it: the index into kScene's "variants" list, or
// -1 when none serves, then the button's local position and scale and the strip's camera rect.
struct Shape {
    const char* name;
    int w, h;
    int variant;
    Vec3 position, scale;
    Rect rect;
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter prints as its
// name instead of a dump of its bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

// Repeats the "rect" authored on Strip in kScene; the two must change together, since shapes that
// no variant moves the strip for expect this value.
const Rect kAuthoredRect{0.3f, 0, 0.7f, 0.275f};
// The first variant whose maxAspect is at least width / height serves. 390 / 844 is about 0.46 and
// takes variant 0; 800 / 800 is exactly 1.0, so the bound is inclusive; 1024 / 768 is about 1.33,
// past 1.0 but within 1.5, and takes variant 1; 1280 / 720 is about 1.78, past both, so the
// authored values stand. Variant 1 names no scale, hence the authored {2, 2, 1} there.
const Shape kShapes[] = {
    {"portrait_phone", 390, 844, 0, {0, -1, 0}, {0.5f, 0.5f, 1}, {0, 0, 1, 0.1f}},
    {"square", 800, 800, 0, {0, -1, 0}, {0.5f, 0.5f, 1}, {0, 0, 1, 0.1f}},
    {"four_by_three", 1024, 768, 1, {0.5f, -2, 0}, {2, 2, 1}, kAuthoredRect},
    {"sixteen_by_nine", 1280, 720, -1, {1, 2, 0}, {2, 2, 1}, kAuthoredRect},
    {"landscape_phone", 844, 390, -1, {1, 2, 0}, {2, 2, 1}, kAuthoredRect},
};

class ShapeLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
    // Returns the root object, which the world's scene holds, so the reference must not outlive
    // the world. awakePending() runs before the return, so the callers see the layout already
    // applied without a step.
    GameObject& load(World& world) {
        auto made = loadSceneText(kScene, "scene.json", world.scene(), world.componentTypes());
        EXPECT_EQ(made.size(), 1u);
        world.scene().awakePending();
        return *made.at(0);
    }
    static std::unique_ptr<World> makeWorld(int w, int h) {
        WorldOptions options;
        options.screenWidth = w;
        options.screenHeight = h;
        return std::make_unique<World>(options, Platform{});
    }
    // Returns void because ASSERT_TRUE needs that; a missing button leaves this helper early but
    // not the test that called it.
    static void expectShape(GameObject& ui, const Shape& s) {
        GameObject* button = ui.find("Panel/Button");
        ASSERT_TRUE(button);
        EXPECT_EQ(ui.getComponent<ShapeLayout>()->applied(), s.variant) << s.name;
        EXPECT_EQ(button->localPosition(), s.position) << s.name;
        EXPECT_EQ(button->localScale(), s.scale) << s.name;
        const Rect r = ui.find("Strip")->getComponent<Camera>()->rect;
        EXPECT_EQ(Vec4(r.x, r.y, r.width, r.height), Vec4(s.rect.x, s.rect.y, s.rect.width, s.rect.height)) << s.name;
        // What no entry names is left alone.
        EXPECT_EQ(ui.find("Panel/Other")->localPosition(), Vec3(4, 4, 0)) << s.name;
        // The entry "Panel/Button" moves only the object at the end of its path, so the parent
        // must stay where it was authored.
        EXPECT_EQ(ui.find("Panel")->localPosition(), Vec3(3, 0, 0)) << s.name;
    }
};

TEST_P(ShapeLayoutTest, TheServingVariantIsInPlaceOnAwake) {
    auto world = makeWorld(GetParam().w, GetParam().h);
    expectShape(load(*world), GetParam());
}

// Every shape reached by a resize from every other: the layout never keeps
// anything of the variant it leaves.
TEST_P(ShapeLayoutTest, FollowsAResizeFromAnyOtherShape) {
    // The list includes the parameter itself, so the five shapes make 25 runs, five of them a
    // resize to the same size.
    for (const Shape& from : kShapes) {
        auto world = makeWorld(from.w, from.h);
        GameObject& ui = load(*world);
        world->step(1.0f / 60);
        // The first step lets the old shape settle in a real frame. The check waits for a second
        // step, so the test does not ask for the change at the moment of the resize.
        world->setScreenSize(GetParam().w, GetParam().h);
        world->step(1.0f / 60);
        SCOPED_TRACE(std::string("from ") + from.name);
        expectShape(ui, GetParam());
    }
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// limits what Shape::name may hold.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeLayoutPaths, AMissingObjectIsLoggedOnceAndTheRestStillApplies) {
    Log::setEcho(false);
    WorldOptions options;
    options.screenWidth = 390;
    options.screenHeight = 844;
    World world(options, Platform{});
    auto made = loadSceneText(R"({ "name": "UI", "components": [ { "type": "ShapeLayout", "variants": [
        { "maxAspect": 1, "objects": { "Gone": { "position": [1, 1, 1] }, "Here": { "position": [2, 2, 2] },
                                       "Here/Plain": { "rect": [0, 0, 1, 1] } } } ] } ],
        "children": [ { "name": "Here", "children": [ { "name": "Plain" } ] } ] })",
                              "scene.json", world.scene(), world.componentTypes());
    ASSERT_EQ(made.size(), 1u);
    // Drops whatever loading logged, so the counts below cover only awake and the steps.
    Log::clear();
    world.scene().awakePending();
    for (int i = 0; i < 3; ++i) {
        // Goes portrait, 16:9, portrait: variant 0 is left and taken again, which would log its
        // missing objects twice if the layout did not remember them. Ending on portrait is also
        // why "Here" is expected at its moved position.
        world.setScreenSize(i % 2 ? 1280 : 390, i % 2 ? 720 : 844);
        world.step(1.0f / 60);
    }
    EXPECT_EQ(made[0]->find("Here")->localPosition(), Vec3(2, 2, 2));
    int gone = 0, noCamera = 0;
    for (const auto& l : Log::lines()) {
        gone += l.find("\"Gone\"") != std::string::npos;
        noCamera += l.find("\"Here/Plain\" has no camera") != std::string::npos;
    }
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(noCamera, 1);
    Log::setEcho(true);
}

}  // namespace
}  // namespace eng::test
