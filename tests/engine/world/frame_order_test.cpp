// The fixed order of one frame, host message delivery and pause/resume.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

namespace eng {
namespace {

using Trace = std::vector<std::string>;

// Records every phase it sees, and what the input says during update().
class Recorder : public ComponentOf<Recorder> {
public:
    static constexpr const char* kTypeName = "Recorder";
    explicit Recorder(std::shared_ptr<Trace> t) : trace(std::move(t)) {}
    std::shared_ptr<Trace> trace;
    // Stays true once a press has been seen, so a test can look after the frame is over.
    bool sawButtonDown = false;
    bool destroyInLateUpdate = false;

    void awake() override { trace->push_back("awake"); }
    // Starts two coroutines that wait for different points of the frame. Their trace entries show
    // where each wait resumes.
    void start() override {
        trace->push_back("start");
        startSequence("next", next(this));
        startSequence("end", end(this));
    }
    void update() override {
        trace->push_back("update");
        sawButtonDown = sawButtonDown || eng::worldOf(*this).input().getMouseButtonDown(0);
    }
    void lateUpdate() override {
        trace->push_back("lateUpdate");
        // Asks for the object's destruction from inside its own callback. The component must stay
        // valid until that callback returns, and the trace shows "destroy" arriving only after
        // rendering.
        if (destroyInLateUpdate) gameObject().scene().destroy(&gameObject());
    }
    void onPause() override { trace->push_back("pause"); }
    void onResume() override { trace->push_back("resume"); }
    void onDestroy() override { trace->push_back("destroy"); }
    void Hello(const std::string& arg) { trace->push_back("message " + arg); }
    void AnimEvent() { trace->push_back("animation"); }
    // Host messages and clip events name their target as a string, and this table maps the string
    // to a member function. Hello takes the message's argument and AnimEvent takes none. The table
    // is static, so the returned pointer stays valid.
    const MethodTable* methods() const override {
        static const MethodTable table =
            MethodTable::of<Recorder>().add("Hello", &Recorder::Hello).add("AnimEvent", &Recorder::AnimEvent);
        return &table;
    }

    // The coroutine keeps a raw pointer to the recorder, so it must not be resumed after the
    // component is gone.
    static Sequence next(Recorder* self) {
        co_await nextFrame();
        self->trace->push_back("nextFrame");
    }
    static Sequence end(Recorder* self) {
        co_await endOfFrame();
        self->trace->push_back("endOfFrame");
    }
};

// A renderer that notes when it draws.
class TraceRenderer final : public Renderer {
public:
    explicit TraceRenderer(std::shared_ptr<Trace> t) : trace(std::move(t)) {}
    std::shared_ptr<Trace> trace;
    // Draws nothing and just marks the render phase. The remaining overrides report no statistics
    // and no pixels.
    void render(Scene&, int, int) override { trace->push_back("render"); }
    RenderStats lastFrameStats() const override { return {}; }
    bool readPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
    bool hasPixels() const override { return false; }
};

// A world with one object, "Rec", that carries a Recorder and a playing Animation. Recorder and
// renderer write to the same trace, which is what makes the order between them visible.
struct Fixture {
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
    std::unique_ptr<World> world;
    // Borrowed pointer: the scene's object owns the component, so it must not be used once that
    // object has been destroyed.
    Recorder* recorder = nullptr;

    Fixture() {
        Log::setEcho(false);
        Platform p;
        p.renderer = std::make_unique<TraceRenderer>(trace);
        // A clock with a known start lets the tests compare exact wall-clock times.
        p.clock = std::make_unique<FixedClock>(DateTime{2026, 12, 23, 10, 0, 0});
        world = std::make_unique<World>(WorldOptions{}, std::move(p));
        auto& o = world->scene().create("Rec");
        recorder = &o.addComponent<Recorder>(trace);
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "c";
        clip->length = 1;
        // An event at time 0 fires the first time the clip is sampled, so "animation" shows up in
        // the very first frame.
        clip->events.push_back({0, "AnimEvent", {}});
        auto& anim = o.addComponent<Animation>();
        anim.playAutomatically = false;
        anim.addClip(clip);
        // play() is called before the object has woken, and the first frame must still sample the
        // clip.
        anim.play("c");
    }
};

TEST(WorldFrame, RunsThePhasesInTheDocumentedOrder) {
    Fixture f;
    // post() just queues the message. It is delivered inside the next step.
    f.world->host().post({"Rec", "Hello", "hi"});
    f.world->step(1.0f / 60);
    // The message comes before awake: the object was made before the frame
    // and wakes in the frame's awake phase.
    // A next-frame wait made in start() resumes in the following frame.
    const Trace first = {"message hi", "awake", "start", "update", "lateUpdate",
                         "animation", "render", "endOfFrame"};
    EXPECT_EQ(*f.trace, first);

    // Dropping the first frame's entries leaves a trace of the second frame alone.
    f.trace->clear();
    f.recorder->destroyInLateUpdate = true;
    f.world->step(1.0f / 60);
    // The next-frame wait resumes between update and lateUpdate. Destruction requested in
    // lateUpdate happens after render, and one-time entries such as "start", "animation" and
    // "endOfFrame" do not come back.
    const Trace second = {"update", "nextFrame", "lateUpdate", "render", "destroy"};
    EXPECT_EQ(*f.trace, second);
}

TEST(WorldFrame, InputIsRefreshedBeforeUpdates) {
    Fixture f;
    // Pressed before the step. The recorder sees the button go down only if input is refreshed
    // ahead of update().
    f.world->input().pressButton(0);
    f.world->step(1.0f / 60);
    EXPECT_TRUE(f.recorder->sawButtonDown);
}

TEST(WorldFrame, TimeAndWallClockAdvanceWithEachFrame) {
    Fixture f;
    // 90 frames of 1/60 s make 1.5 s. The formatted time has whole seconds, so 10:00:00 has become
    // 10:00:01, and 30 more frames complete the second one.
    for (int i = 0; i < 90; ++i) f.world->step(1.0f / 60);
    EXPECT_EQ(f.world->time().frame, 90);
    EXPECT_NEAR(f.world->time().time, 1.5, 1e-5);
    EXPECT_FLOAT_EQ(f.world->time().deltaTime, 1.0f / 60);
    EXPECT_EQ(formatDateTime(f.world->clock().now()), "2026-12-23T10:00:01");
    for (int i = 0; i < 30; ++i) f.world->step(1.0f / 60);
    EXPECT_EQ(formatDateTime(f.world->clock().now()), "2026-12-23T10:00:02");
}

TEST(WorldFrame, HostMessagesToUnknownTargetsAreLoggedOncePerMessage) {
    Fixture f;
    f.world->step(1.0f / 60);
    // Two frames get the one-time entries out of the way: awake and start in the first, the
    // resumed next-frame wait in the second.
    f.world->step(1.0f / 60);
    f.trace->clear();
    Log::clear();
    f.world->host().post({"Nobody", "Hello", "x"});
    f.world->host().post({"Rec", "Missing", "x"});
    // The valid message is posted last, to show that the two failures before it do not hold up the
    // queue.
    f.world->host().post({"Rec", "Hello", "ok"});
    f.world->step(1.0f / 60);
    // One line for each failed message, in the order they were posted: first the unknown object,
    // then the unknown method.
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_NE(Log::lines()[0].find("Nobody"), std::string::npos);
    EXPECT_NE(Log::lines()[1].find("Missing"), std::string::npos);
    EXPECT_EQ(f.trace->at(0), "message ok");
}

TEST(WorldFrame, MessagesReachOnlyActiveObjects) {
    Fixture f;
    f.world->step(1.0f / 60);
    f.world->step(1.0f / 60);
    // An inactive object gets neither messages nor phases, while the world itself goes on
    // rendering.
    f.recorder->gameObject().setActive(false);
    f.trace->clear();
    Log::clear();
    f.world->host().post({"Rec", "Hello", "hidden"});
    f.world->step(1.0f / 60);
    EXPECT_EQ(*f.trace, Trace{"render"});   // no phase and no message reached it
    // The undelivered message leaves one line in the log.
    EXPECT_EQ(Log::lines().size(), 1u);
}

TEST(WorldFrame, PauseAndResumeReachComponentsOnce) {
    Fixture f;
    // One frame first, so the component is awake before it is paused.
    f.world->step(1.0f / 60);
    f.trace->clear();
    f.world->pause();
    // The second pause() finds the world already paused and must not call onPause() again.
    f.world->pause();
    EXPECT_TRUE(f.world->paused());
    f.world->resume();
    EXPECT_FALSE(f.world->paused());
    EXPECT_EQ(*f.trace, (Trace{"pause", "resume"}));
}

TEST(WorldSetup, ClearsTheLogAndRunsResetHooks) {
    Log::setEcho(false);
    Log::info("left over");
    // Static because the hook outlives this function: it stays registered for later worlds in the
    // process. It also lets the lambda use the counter without a capture.
    static int resets = 0;
    // Comparing with the value at entry keeps the test valid when it is repeated in one process.
    int before = resets;
    {
        World w(WorldOptions{}, Platform{});
        EXPECT_TRUE(Log::lines().empty());
        World::addResetHook([](World&) { ++resets; });   // runs on the live world now
        EXPECT_EQ(resets, before + 1);
    }
    // Constructing another world runs the registered hook again, which makes the second call.
    World again(WorldOptions{}, Platform{});
    EXPECT_EQ(resets, before + 2);
}

TEST(WorldSetup, RegistersTheEngineComponentTypes) {
    World w(WorldOptions{}, Platform{});
    for (const char* type : {"Camera", "MeshRenderer", "TextMesh", "Animation", "Animator", "BoxCollider",
                             "AudioSource", "ParticleEmitter", "SpriteRenderer"})
        EXPECT_TRUE(w.componentTypes().has(type)) << type;
}

}  // namespace
}  // namespace eng
