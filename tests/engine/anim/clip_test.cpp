// Clip files and what their curves set.
#include <gtest/gtest.h>

#include <functional>

#include "anim_fixtures.hpp"
#include "engine/anim/clip_binding.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"

namespace eng::test {
namespace {

// Silences and empties the log around each test, since many of them count its lines. The tests
// read clips from text and apply them to objects of this scene.
class Clips : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
    }
    void TearDown() override { Log::setEcho(true); }
    Scene scene;
};

// The keys and the events are given out of order and no length is given, so the reader has to sort
// both and work out the length.
TEST_F(Clips, ReadsCurvesExpandsVectorsSortsKeysAndTakesTheLengthFromTheData) {
    auto clip = clipFrom(R"({ "name": "c", "wrap": "loop",
        "curves": [ { "property": "scale", "keys": [[0.5, [2, 3, 4]], [0, [1, 1, 1]]] },
                    { "path": "A/B", "property": "renderer.color", "keys": [[0, [1, 0, 0, 1]]] } ],
        "events": [ { "time": 0.75, "function": "End" }, { "time": 0.1, "function": "WithArg", "arg": 7 } ] })");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrap, WrapMode::Loop);
    // The scale becomes three curves and the colour four. Their order is kept: 0 to 2 are scale.x
    // to scale.z, 3 to 6 are renderer.color.r to renderer.color.a, each with the path of its
    // entry.
    ASSERT_EQ(clip->curves.size(), 7u);
    EXPECT_EQ(clip->curves[0].property, "scale.x");
    EXPECT_EQ(clip->curves[2].property, "scale.z");
    EXPECT_EQ(clip->curves[6].property, "renderer.color.a");
    EXPECT_EQ(clip->curves[6].path, "A/B");
    EXPECT_FLOAT_EQ(clip->curves[1].keys.front().time, 0) << "keys sorted";
    // scale.y goes from 1 at time 0 to 3 at 0.5, so halfway it is 2.
    EXPECT_FLOAT_EQ(clip->curves[1].evaluate(0.25f), 2);
    // The last key is at 0.5 and the last event at 0.75; the later of them sets the length, so
    // that the event can still be reached.
    EXPECT_FLOAT_EQ(clip->length, 0.75f) << "the last event is later than the last key";
    EXPECT_EQ(clip->events.front().function, "WithArg");
    // A whole number stays an int in the argument; std::get would throw if another type were held.
    EXPECT_EQ(std::get<int>(clip->events.front().arg), 7);
}

// Checks each mode at times where it differs from a straight line, and what lies outside the keys.
TEST_F(Clips, InterpolationModes) {
    auto clip = clipFrom(R"({ "name": "c", "curves": [
        { "property": "position.x", "keys": [[0, 0], [1, 10]], "interpolation": "step" },
        { "property": "position.y", "keys": [[0, 0], [1, 10]], "interpolation": "smooth" },
        { "property": "active", "keys": [[0, 1], [1, 0]] } ] })");
    ASSERT_NE(clip, nullptr);
    // A step curve keeps the value of the last key passed, so it is still 0 just before 1.
    EXPECT_FLOAT_EQ(clip->curves[0].evaluate(0.9f), 0);
    // Smooth follows 3t² - 2t³: at 0.25 this is 0.1875 - 0.03125 = 0.15625, where a straight line
    // would give 2.5 of the 10 instead of 1.5625.
    EXPECT_FLOAT_EQ(clip->curves[1].evaluate(0.25f), 10 * 0.15625f);
    EXPECT_FLOAT_EQ(clip->curves[1].evaluate(0.5f), 5);
    EXPECT_EQ(clip->curves[2].interpolation, Interpolation::Step) << "flags always step";
    // Before the first key and after the last one, the nearest key's value holds; a curve is not
    // carried on past its ends.
    EXPECT_FLOAT_EQ(clip->curves[0].evaluate(-1), 0);
    EXPECT_FLOAT_EQ(clip->curves[0].evaluate(5), 10);
}

TEST_F(Clips, WithoutANameThereIsNoClip) {
    // The name is missing, not a text, or has no letters; the last text is not an object at all.
    // Each gives no clip and exactly one log line.
    for (const char* text : {R"({ "curves": [] })", R"({ "name": 3 })", R"({ "name": "" })", R"([1, 2])"}) {
        Log::clear();
        EXPECT_EQ(clipFrom(text), nullptr) << text;
        EXPECT_EQ(Log::lines().size(), 1u) << text;
    }
}

// A bad curve or event is left out with one line naming the clip and the
// entry; a bad value keeps its default; the rest of the clip is read.
TEST_F(Clips, ABadPartIsOneLineAndTheRestOfTheClipIsRead) {
    const std::string good = R"({ "property": "position.y", "keys": [[0, 1]] })";
    // part is spliced into a clip's JSON, curves and events are the counts that must survive, and
    // names is a piece of the log line that must point at the fault.
    struct Case { std::string part; size_t curves; size_t events; const char* names; };
    // A curve with any bad key is dropped whole, and a bad vector takes all its axes with it. An
    // unknown interpolation is milder: the curve stays and uses the default, so that row expects 1
    // curve.
    const Case cases[] = {
        {R"("curves": [ { "property": "colour.r", "keys": [[0, 1]] }, )" + good + "]", 1, 0, "curves[0]"},
        {R"("curves": [ )" + good + R"(, { "property": "renderer.colr.a", "keys": [[0, 1]] } ])", 1, 0, "curves[1]"},
        {R"("curves": [ { "property": "position.w", "keys": [[0, 1]] } ])", 0, 0, "curves[0]"},
        {R"("curves": [ { "property": "euler", "keys": [[0, [1, 2, 3, 4]]] } ])", 0, 0, "unknown property"},
        {R"("curves": [ { "property": "position.x", "keys": [[0]] } ])", 0, 0, "[time, value]"},
        {R"("curves": [ { "property": "position", "keys": [[0, [1, 2, 3]], [1, [1, 2]]] }, )" + good + "]", 1, 0,
         "keys of different sizes"},
        {R"("curves": [ { "property": "position.x", "keys": [] } ])", 0, 0, "has no keys"},
        {R"("curves": [ { "property": "position.x", "keys": [[0, "high"]] } ])", 0, 0, "not a number"},
        {R"("curves": [ { "property": "position.x", "keys": [[0, 1]], "interpolation": "wobbly" } ])", 1, 0,
         "\"interpolation\" is not one of"},
        {R"("curves": 4)", 0, 0, "\"curves\" is not a list"},
        {R"("wrap": "bounce")", 0, 0, "\"wrap\" is not one of once, loop, clampForever; default kept"},
        {R"("length": "long")", 0, 0, "\"length\" is not a number; default kept"},
        {R"("events": [ { "time": 1 }, { "time": 2, "function": "F" } ])", 0, 1, "events[0]"},
        {R"("events": [ { "time": 1, "function": "F", "arg": [1] } ])", 0, 0, "\"arg\""},
    };
    for (const auto& c : cases) {
        // The part follows the name and a comma, so it must be a complete member of the object
        // without a comma at its end.
        const std::string text = R"({ "name": "c", )" + c.part + " }";
        Log::clear();
        auto clip = clipFrom(text.c_str());
        ASSERT_NE(clip, nullptr) << text;
        EXPECT_EQ(clip->curves.size(), c.curves) << text;
        EXPECT_EQ(clip->events.size(), c.events) << text;
        // Also holds for the row with the wrap "bounce", which falls back to once.
        EXPECT_EQ(clip->wrap, WrapMode::Once) << text;
        // Exactly one line, even where a bad entry would have made three curves, such as the
        // position with keys of 3 and 2 numbers.
        ASSERT_EQ(Log::lines().size(), 1u) << text;
        EXPECT_NE(Log::lines()[0].find("clip \"c\""), std::string::npos) << Log::lines()[0];
        EXPECT_NE(Log::lines()[0].find(c.names), std::string::npos) << Log::lines()[0];
    }
}

// One clip drives a child's transform, its renderer and another child's active flag. All paths
// start at the root the clip is applied to.
TEST_F(Clips, ApplySetsTransformsOfChildrenRenderersAndFlags) {
    GameObject& root = scene.create("Root");
    GameObject& child = scene.create("Child", &root);
    GameObject& flash = scene.create("Flash", &root);
    auto& renderer = child.addComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>("Shared");
    // The material is held here as well, so the test can see whether the clip changed the shared
    // one.
    renderer.setSharedMaterial(shared);
    auto clip = clipFrom(R"({ "name": "c", "length": 1, "curves": [
        { "path": "Child", "property": "euler.z", "keys": [[0, 0], [1, 90]] },
        { "path": "Child", "property": "position", "keys": [[0, [0, 0, 0]], [1, [2, 4, 6]]] },
        { "path": "Child", "property": "renderer.color.a", "keys": [[0, 1], [1, 0]] },
        { "path": "Child", "property": "renderer.enabled", "keys": [[0, 1], [0.5, 0]] },
        { "path": "Child", "property": "MeshRenderer.enabled", "keys": [[0, 1]] },
        { "path": "Flash", "property": "active", "keys": [[0, 1], [0.6, 0]] },
        { "path": "Gone", "property": "position.x", "keys": [[0, 1]] } ] })");
    ASSERT_NE(clip, nullptr);
    bool missing = false;
    // At 0.5 the ramps are halfway: 90 gives 45, 4 gives 2 and the alpha 1 to 0 gives 0.5. "Gone"
    // has no object, which sets missing but does not keep the other curves from being applied.
    clip->apply(root, 0.5f, &missing);
    EXPECT_TRUE(missing);
    EXPECT_NEAR(child.localEulerAngles().z, 45, 1e-3);
    EXPECT_FLOAT_EQ(child.localPosition().y, 2);
    EXPECT_FLOAT_EQ(renderer.sharedMaterial()->color().a, 0.5f);
    EXPECT_FLOAT_EQ(shared->color().a, 1) << "the colour goes to the renderer's own copy";
    // Both names reach the same flag. The first curve steps to 0 exactly at 0.5, and the second
    // then sets it to 1.
    EXPECT_TRUE(renderer.enabled()) << "the later curve on the same flag wins";
    EXPECT_TRUE(flash.activeSelf());
    // The step of the active flag lies at 0.6, between the two applied times. The missing argument
    // may be left out.
    clip->apply(root, 0.75f);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(Clips, PerAxisEulerCurvesKeepTheOtherAxes) {
    GameObject& o = scene.create("O");
    // The clip has a curve for z alone, so x and y must come from the object's own rotation, not
    // from zero.
    o.setLocalEulerAngles(Vec3(10, 20, 0));
    auto clip = clipFrom(R"({ "name": "c", "curves": [ { "property": "euler.z", "keys": [[0, 30]] } ] })");
    clip->apply(o, 0);
    const Vec3 e = o.localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

// The two times are the start and the end of a step, and the flag says whether an event exactly at
// the start counts. One at the end is always included here, so steps that follow each other fire a
// shared event once.
TEST_F(Clips, EventsBetweenTwoTimesInEitherDirection) {
    GameObject& o = scene.create("O");
    auto& log = o.addComponent<EventLog>();
    auto clip = slideClip();
    // Start at 0 is left out by the flag, while Mid at the far end fires.
    clip->fireEvents(o, 0, 0.5f, false);
    EXPECT_EQ(log.calls, std::vector<std::string>{"Mid"});
    log.calls.clear();
    clip->fireEvents(o, 1, 0, true);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"End", "Mid", "Start"}));
    log.calls.clear();
    // Mid at the start of the step is left out; Start at 0 is its far end.
    clip->fireEvents(o, 0.5f, 0, false);
    EXPECT_EQ(log.calls, std::vector<std::string>{"Start"});
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

// A player's binding looks its curves' children up once; every change of
// the tree that can move a path (a child made, renamed, moved, a renderer
// added) makes the next pose look them up again.
TEST_F(Clips, ABindingFollowsChangesOfTheTree) {
    // apply changes the tree after a first pose and returns the object that the path "Child"
    // should then lead to, or null if there is none.
    struct Case {
        const char* change;
        std::function<GameObject*(Scene&, GameObject& root, GameObject& child)> apply;   // the object now at "Child"
    };
    const Case cases[] = {
        {"a missing child made", [](Scene& s, GameObject& root, GameObject& child) {
             // The old child gives up the name first, so that the new one is the only "Child"
             // under the root.
             child.setName("Old");
             return &s.create("Child", &root);
         }},
        {"another child renamed to the path", [](Scene& s, GameObject& root, GameObject& child) {
             GameObject& other = s.create("Other", &root);
             child.setName("Old");
             other.setName("Child");
             return &other;
         }},
        {"the child moved away", [](Scene& s, GameObject&, GameObject& child) {
             // The new parent is not under the root, so the path leads nowhere although the object
             // still exists under its old name.
             child.setParent(&s.create("Elsewhere"));
             return static_cast<GameObject*>(nullptr);
         }},
    };
    auto clip = clipFrom(R"({ "name": "c", "length": 1, "curves": [
        { "path": "Child", "property": "position.x", "keys": [[0, 0], [1, 2]] },
        { "path": "Child", "property": "euler.y", "keys": [[0, 0], [1, 90]] } ] })");
    ASSERT_NE(clip, nullptr);
    for (const Case& c : cases) {
        // Each case changes its tree, so each starts with a scene and a binding of its own.
        Scene s;
        GameObject& root = s.create("Root");
        GameObject& child = s.create("Child", &root);
        ClipBinding binding;
        bool missing = false;
        // The first pose fills the binding. At 0.5 the child must stand at x = 1, which shows that
        // it was found.
        binding.apply(*clip, root, 0.5f, &missing);
        ASSERT_FALSE(missing) << c.change;
        ASSERT_FLOAT_EQ(child.localPosition().x, 1) << c.change;
        GameObject* now = c.apply(s, root, child);
        // The same binding is used at another time, so a new pose (x = 2) can be told from the old
        // one (x = 1).
        binding.apply(*clip, root, 1.0f, &missing);
        // missing is still false from the first pose, so only this one can have set it.
        EXPECT_EQ(missing, now == nullptr) << c.change;
        // A binding that held on to the old child would have moved it to 2.
        EXPECT_FLOAT_EQ(child.localPosition().x, 1) << c.change << ": the old child keeps its pose";
        if (now) {
            EXPECT_FLOAT_EQ(now->localPosition().x, 2) << c.change;
            EXPECT_NEAR(now->localEulerAngles().y, 90, 1e-3) << c.change;
        }
    }
}

TEST_F(Clips, ABindingFindsARendererAddedAfterItsFirstPose) {
    GameObject& o = scene.create("O");
    auto clip = clipFrom(R"({ "name": "c", "curves": [ { "property": "renderer.color.g", "keys": [[0, 0.25]] } ] })");
    ClipBinding binding;
    // There is no renderer yet, so this pose finds nothing to colour; the binding must not
    // remember that for good.
    binding.apply(*clip, o, 0);
    auto& renderer = o.addComponent<MeshRenderer>();
    // Adding the component must make the binding look again, although no object was made, renamed
    // or moved.
    binding.apply(*clip, o, 0);
    EXPECT_FLOAT_EQ(renderer.material()->color().g, 0.25f);
}

// More rotated children than a pose used to gather on the stack.
TEST_F(Clips, EveryRotatedChildOfAClipIsPosed) {
    GameObject& root = scene.create("Root");
    Json curves = Json::array();
    for (int i = 0; i < 40; ++i) {
        scene.create("C" + std::to_string(i), &root);
        // Each child gets one key at time 0 with its own number as the angle, so a rotation that
        // is lost or given to another child shows up.
        curves.push_back({{"path", "C" + std::to_string(i)}, {"property", "euler.z"}, {"keys", {{0, i}}}});
    }
    auto clip = AnimationClip::fromJson(Json{{"name", "c"}, {"curves", curves}}, "test");
    ClipBinding binding;
    // The first round looks the children up; the second poses the unchanged tree from what the
    // binding already holds.
    for (int round = 0; round < 2; ++round) {
        binding.apply(*clip, root, 0);
        // Child i of the root is "C" with that number, because the children were made in this
        // order.
        for (int i = 0; i < 40; ++i)
            EXPECT_NEAR(root.child(i)->localEulerAngles().z, static_cast<float>(i), 1e-2) << "child " << i << " round " << round;
    }
}

}  // namespace
}  // namespace eng::test
