// Clips and animators inside a running world: clip files through resources,
// sampling after lateUpdate, events to the object's components.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/anim/anim_fixtures.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Plays its clip in update(), so the same frame's sampling shows it.
class Starter : public ComponentOf<Starter> {
public:
    static constexpr const char* kTypeName = "Starter";
    // One-shot request set by a test. The next update() consumes it.
    bool go = false;
    void update() override {
        if (!go) return;
        // Cleared before playing, so one request starts the clip once and later frames do not
        // rewind it.
        go = false;
        // The result of getComponent is used unchecked, so a Starter that is told to go needs an
        // Animation on the same object.
        gameObject().getComponent<Animation>()->play("slide", 0, 1);
    }
};

// Builds a World over a temporary content folder holding one clip, "Anim/slide". The clip moves
// position.y from 0 to 1 in one second and has an event at each end, so a test can check both the
// pose and the event log.
class AnimInWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("atelier-anim-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Anim");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any scene can ask for the clip.
        std::ofstream(dir / "Anim" / "slide.json") << R"({ "name": "slide", "length": 1,
            "curves": [ { "property": "position.y", "keys": [[0, 0], [1, 1]] } ],
            "events": [ { "time": 0, "function": "Start" }, { "time": 1, "function": "End" } ] })";
        WorldOptions options;
        options.contentDir = dir;
        world = std::make_unique<World>(options, Platform{});
        // EventLog and Starter are test components, so their factories must be registered before a
        // scene text names them as a "type".
        world->componentTypes().add("EventLog", [](const Json&, LoadContext&) { return std::make_unique<EventLog>(); });
        world->componentTypes().add("Starter", [](const Json&, LoadContext&) { return std::make_unique<Starter>(); });
    }
    void TearDown() override {
        // The world goes before the folder it reads from, the reverse of the order in SetUp.
        world.reset();
        fs::remove_all(dir);
        Log::setEcho(true);
    }
    GameObject& load(const char* text) {
        // EXPECT_EQ does not stop the test, so at(0) below throws on an empty result instead of
        // reading past the end.
        auto made = loadSceneText(text, "scene.json", world->scene(), world->componentTypes());
        EXPECT_EQ(made.size(), 1u);
        return *made.at(0);
    }
    // A step of 0.25 is exact in binary floating point, so four frames add up to exactly the
    // clip's length of 1 second.
    void frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world->step(dt);
    }

    fs::path dir;
    std::unique_ptr<World> world;
};

TEST_F(AnimInWorld, ClipFileLoadsAndAPlayInUpdateIsSampledThatFrame) {
    GameObject& o = load(R"({ "name": "Panel", "components": [ { "type": "EventLog" }, { "type": "Starter" },
        { "type": "Animation", "playAutomatically": false, "clips": ["Anim/slide", "Anim/missing"] } ] })");
    auto* anim = o.getComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->clipCount(), 1) << "the missing file is skipped";
    auto& log = *o.getComponent<EventLog>();
    // With playAutomatically off and go still false, these frames must leave the animation idle.
    frames(2);
    EXPECT_FALSE(anim->isPlaying());
    o.getComponent<Starter>()->go = true;
    // update() calls play and the sampling later in this same frame fires the event at time 0. A
    // sampling step placed before update() would leave the log empty here.
    frames(1);
    EXPECT_EQ(log.calls, std::vector<std::string>{"Start"});
    // The starting frame sampled time 0, so four more steps of 0.25 reach 1.0: the last key, the
    // "End" event and the end of play.
    frames(4);
    EXPECT_FLOAT_EQ(o.localPosition().y, 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Start", "End"}));
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimInWorld, DefaultClipPlaysAutomaticallyAndHiddenObjectsWait) {
    GameObject& o = load(R"({ "name": "Holder", "components": [
        { "type": "Animation", "clip": "slide", "clips": ["Anim/slide"] } ] })");
    // The first frame samples time 0 and the next two advance to 0.25 and 0.5, hence a y of 0.5
    // after three frames.
    frames(3);
    EXPECT_FLOAT_EQ(o.localPosition().y, 0.5f);
    o.setActive(false);
    frames(3);
    EXPECT_FLOAT_EQ(o.localPosition().y, 0.5f) << "a hidden object's clips do not advance";
    o.setActive(true);
    // Play picks up from 0.5, not from the start and not from where the hidden time would have
    // led: 0.5 + 2 × 0.25 = 1.
    frames(2);
    EXPECT_FLOAT_EQ(o.localPosition().y, 1);
}

TEST_F(AnimInWorld, AnimatorStatePlaysAClipFileAndDumps) {
    // "Idle" has no clip and "Leave" plays the slide. Both transitions test Start == 1, but the
    // way back also has an exitTime of 1.
    GameObject& o = load(R"({ "name": "intro maska", "components": [ { "type": "EventLog" },
        { "type": "Animator", "parameters": { "Start": 0 }, "clips": ["Anim/slide"],
          "states": [ { "name": "Idle" }, { "name": "Leave", "clip": "slide" } ],
          "transitions": [ { "from": "Idle", "to": "Leave",
                             "conditions": [ { "parameter": "Start", "mode": "equals", "value": 1 } ] },
                           { "from": "Leave", "to": "Idle", "exitTime": 1,
                             "conditions": [ { "parameter": "Start", "mode": "equals", "value": 1 } ] } ] } ] })");
    auto* a = o.getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    a->setInteger("Start", 1);
    // The parameter is read when the animator next runs, so a frame is needed before the state
    // name changes.
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Leave");
    frames(4);
    EXPECT_FLOAT_EQ(o.localPosition().y, 1);
    EXPECT_EQ(o.getComponent<EventLog>()->calls, (std::vector<std::string>{"Start", "End"}));
    // 3 satisfies neither transition, and no frame runs before the dump, so the state is still
    // "Leave" while the parameter already shows its new value.
    a->setInteger("Start", 3);
    Json j = Json::object();
    a->dump(j);
    EXPECT_EQ(j["animator"], Json::parse(R"({"parameters": {"Start": 3}, "state": "Leave"})"));
}

}  // namespace
}  // namespace eng::test
