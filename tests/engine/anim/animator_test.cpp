// The animator: parameters, transitions, states with clips, its scene form.
#include <gtest/gtest.h>

#include "anim_fixtures.hpp"
#include "engine/anim/anim_components_io.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng::test {
namespace {

using Mode = Animator::Mode;

// Loads an animator from scene text, as a game file would, and steps it by hand. The loaded object
// is kept in a member so that tests can reach its pose and its event log.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        // Makes the "Animator" type known to the scene reader; load adds "EventLog" itself.
        registerAnimComponents(types);
    }
    void TearDown() override { Log::setEcho(true); }

    // settings must be one whole Animator object in JSON, since it is pasted in as the second
    // component and the animator found on the object is dereferenced at once. The EventLog sits on
    // the same object, where the events of the clips look for their methods.
    Animator& load(const char* settings) {
        const std::string text = std::string(R"({ "objects": [ { "name": "intro maska", "components": [ { "type": "EventLog" }, )") +
                                 settings + " ] } ] }";
        // The reader must be registered before the text is loaded, because components are made by
        // their type name.
        types.add("EventLog", [](const Json&, LoadContext&) { return std::make_unique<EventLog>(); });
        auto made = loadSceneText(text, "intro.json", scene, types);
        EXPECT_EQ(made.size(), 1u);
        object = made.at(0);
        return *object->getComponent<Animator>();
    }
    void run(Animator& a, int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) a.sample(dt);
    }

    ComponentTypes types;
    Scene scene;
    // Set by load and owned by the scene; null until then.
    GameObject* object = nullptr;
};

// The intro: Start 1 leaves, the leave clip ends in "Gone"; Start 2 comes back.
constexpr const char* kIntro = R"({ "type": "Animator",
    "parameters": { "Start": 0, "Flash": false, "Go": "trigger" },
    "defaultState": "Idle",
    "clips": [ { "name": "leave", "length": 1,
                 "curves": [ { "property": "position.x", "keys": [[0, 0], [1, 5]] } ],
                 "events": [ { "time": 0, "function": "Start" }, { "time": 1, "function": "End" } ] } ],
    "states": [ { "name": "Idle" }, { "name": "Leave", "clip": "leave", "speed": 2 }, { "name": "Gone" } ],
    "transitions": [
      { "from": "Idle", "to": "Leave", "conditions": [ { "parameter": "Start", "mode": "equals", "value": 1 } ] },
      { "from": "Leave", "to": "Gone", "exitTime": 1 },
      { "from": "Gone", "to": "Idle", "conditions": [ { "parameter": "Start", "mode": "greater", "value": 1 },
                                                      { "parameter": "Start", "mode": "less", "value": 3 } ] },
      { "from": "*", "to": "Idle", "conditions": [ { "parameter": "Go", "mode": "trigger" } ] },
      { "from": "Idle", "to": "Gone", "conditions": [ { "parameter": "Flash", "mode": "true" } ] } ] })";

// Goes once round Idle, Leave, Gone and back to Idle. "Start" is both a parameter and an event
// here: setInteger changes the first, log.calls shows the second.
TEST_F(AnimatorTest, ConditionsAndExitTimeDriveTheStates) {
    Animator& a = load(kIntro);
    auto& log = *object->getComponent<EventLog>();
    run(a, 3);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.setInteger("Start", 1);
    // The transition is taken and the new state's clip gets its first sample in the same frame, so
    // the event at time 0 has already fired.
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "Leave");
    EXPECT_EQ(log.calls, std::vector<std::string>{"Start"});
    // Each frame adds 0.25 * 2 = 0.5, so two of them bring the clip to 1, where x is 5 and End
    // fires.
    run(a, 2);   // speed 2: half a clip a frame
    EXPECT_FLOAT_EQ(object->localPosition().x, 5);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "End"}));
    // Transitions are tested before the clip moves on, so the exit time reached in this frame
    // takes effect only in the next one.
    EXPECT_EQ(a.currentStateName(), "Leave");
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "Gone") << "the exit time was reached";
    // The way back needs a value above 1 and below 3, both at once, so among the integers only 2
    // opens it.
    run(a, 3);
    EXPECT_EQ(a.currentStateName(), "Gone") << "Start 1 does not bring it back";
    a.setInteger("Start", 2);
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    // Conditions read an integer without changing it, unlike a trigger.
    EXPECT_EQ(a.getInteger("Start"), 2);
}

// Start stays 0 throughout, so only Flash and Go can move the states.
TEST_F(AnimatorTest, TriggersAreConsumedAndBoolsTested) {
    Animator& a = load(kIntro);
    a.setBool("Flash", true);
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "Gone");
    // Flash must be false before the return to Idle, or the transition from Idle to Gone would be
    // open again.
    a.setBool("Flash", false);
    // The transition for Go is from "*", so it also leaves Gone, whose own way back needs Start to
    // be 2.
    a.setTrigger("Go");
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FALSE(a.getBool("Go")) << "the transition used the trigger";
    run(a, 2);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndDumpShowsParametersAndState) {
    Animator& a = load(kIntro);
    // No frame is run in this test: play changes the state and its time by itself, without asking
    // any transition.
    EXPECT_TRUE(a.play("Leave", 0.5f));
    EXPECT_EQ(a.currentStateName(), "Leave");
    EXPECT_FLOAT_EQ(a.currentNormalizedTime(), 0.5f);
    // An unknown state is refused and the current one stays, as the dump below still shows
    // "Leave".
    EXPECT_FALSE(a.play("Nope"));
    a.setInteger("Start", 4);
    Json j = Json::object();
    a.dump(j);
    EXPECT_EQ(j["animator"]["state"], "Leave");
    EXPECT_EQ(j["animator"]["parameters"]["Start"], 4);
    EXPECT_EQ(j["animator"]["parameters"]["Flash"], false);
}

TEST_F(AnimatorTest, MissingParameterIsLoggedOnceAndReadsAsZero) {
    Animator& a = load(kIntro);
    // Drops whatever loading wrote, so that the count covers just the two calls below.
    Log::clear();
    a.setInteger("Nope", 3);
    a.setInteger("Nope", 4);
    EXPECT_EQ(Log::lines().size(), 1u);
    // The value of a refused set is not kept: neither 3 nor 4 comes back.
    EXPECT_EQ(a.getInteger("Nope"), 0);
}

TEST_F(AnimatorTest, BadTransitionsAreSkippedWithALogLine) {
    Animator& a = load(R"({ "type": "Animator", "parameters": { "P": 0 },
        "states": [ { "name": "A" }, { "name": "B" } ],
        "transitions": [ { "from": "A", "to": "Missing" },
                         { "from": "A", "to": "B", "conditions": [ { "parameter": "Q", "mode": "equals", "value": 1 } ] },
                         { "from": "A", "to": "B", "conditions": [ { "parameter": "P", "mode": "equals", "value": 1 } ] } ] })");
    // One line for the unknown state "Missing" and one for the unknown parameter "Q"; the third
    // transition is sound and stays.
    EXPECT_EQ(Log::lines().size(), 2u);
    // P is 0, so nothing may happen. Had the transition on "Q" been kept without its condition, it
    // would lead to B here.
    run(a, 2);
    EXPECT_EQ(a.currentStateName(), "A") << "the default state is the first";
    a.setInteger("P", 1);
    run(a, 1);
    EXPECT_EQ(a.currentStateName(), "B");
}

TEST_F(AnimatorTest, LoopingStateClipFiresItsEventsEveryLap) {
    Animator& a = load(R"({ "type": "Animator",
        "clips": [ { "name": "idle", "length": 1, "wrap": "loop",
                     "events": [ { "time": 0.5, "function": "Mid" } ] } ],
        "states": [ { "name": "Idle", "clip": "idle" } ] })");
    auto& log = *object->getComponent<EventLog>();
    // After the start pose, 12 * 0.25 = 3 seconds pass, and Mid is met at 0.5, 1.5 and 2.5. A
    // state that names no speed runs at 1.
    run(a, 1 + 12);   // three laps
    EXPECT_EQ(log.calls.size(), 3u);
}

}  // namespace
}  // namespace eng::test
