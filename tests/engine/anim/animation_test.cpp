// The clip player: forwards, backwards, queued, stop, normalised time, events.
#include <gtest/gtest.h>

#include "anim_fixtures.hpp"
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

namespace eng::test {
namespace {

using Calls = std::vector<std::string>;

// Plays two clips on one object with its player and event log. "slide" and "other" have the same
// curve and events, so the log alone does not tell which of them ran.
class AnimationPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        // Tests that count log lines need to start from none.
        Log::clear();
        anim.addClip(slideClip("slide"));
        anim.addClip(slideClip("other"));
    }
    void TearDown() override { Log::setEcho(true); }

    // The first sample after a play poses the start time without moving on, so n frames advance a
    // clip by (n - 1) * dt: run(3) at 0.25 lands on 0.5.
    void run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) anim.sample(dt);
    }
    float y() const { return object.localPosition().y; }

    // The order of these members matters: the scene must exist before its object, and the object
    // before the two components the references name.
    Scene scene;
    GameObject& object = scene.create("Panel");
    EventLog& log = object.addComponent<EventLog>();
    Animation& anim = object.addComponent<Animation>();
};

TEST_F(AnimationPlayer, ForwardPlayPosesFiresEventsInOrderAndStopsAtTheEnd) {
    ASSERT_TRUE(anim.play("slide", 0, 1));
    run(1);   // first sample: the start pose
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(log.calls, Calls{"Start"});
    run(2);
    EXPECT_FLOAT_EQ(y(), 0.5f);
    EXPECT_EQ(log.calls, (Calls{"Start", "Mid"}));
    EXPECT_TRUE(anim.isPlaying("slide"));
    // The times are 0.75 and 1, so the second frame ends the clip: it sets the end pose and fires
    // End before the time goes back to 0.
    run(2);
    EXPECT_FLOAT_EQ(y(), 1);
    EXPECT_EQ(log.calls, (Calls{"Start", "Mid", "End"}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.state("slide")->normalizedTime(), 0) << "time goes back to 0 when a clip ends";
    // The time is 0 again by now, so a player that still posed the clip would pull y back to 0.
    run(3);
    EXPECT_FLOAT_EQ(y(), 1) << "the end pose stays";
    EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(AnimationPlayer, BackwardPlayFromNearTheEndRunsToTheStartFiringEventsOnTheWay) {
    AnimationState* s = anim.state("slide");
    s->setNormalizedTime(0.9999f);
    s->speed = -1;
    // Without a time and speed, play keeps the ones the state already has, here 0.9999 and -1.
    ASSERT_TRUE(anim.play("slide"));
    run(1);
    EXPECT_NEAR(y(), 0.9999f, 1e-4);
    EXPECT_TRUE(log.calls.empty()) << "the event at the end lies beyond 0.9999";
    // The samples go to 0.7499 and 0.4999; the second one passes Mid at 0.5.
    run(2);
    EXPECT_EQ(log.calls, Calls{"Mid"});
    EXPECT_TRUE(anim.isPlaying());
    // The next two samples go to 0.2499 and then past 0, where the clip is held at its start and
    // ends; the third has nothing left to play.
    run(3);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(log.calls, (Calls{"Mid", "Start"}));
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(s->speed, -1) << "the speed stays for the next play";
}

// The first sample counts the events at its own time, so End at 1 fires before the clip has moved.
// The five samples stand at 1, 0.75, 0.5, 0.25 and 0.
TEST_F(AnimationPlayer, PlayFromTheEndBackwardsFiresTheEndEventFirst) {
    anim.play("slide", 1, -1);
    run(5);
    EXPECT_EQ(log.calls, (Calls{"End", "Mid", "Start"}));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationPlayer, PlayStopsTheOtherClipsAndDropsQueuedPlays) {
    anim.play("other", 0, 1);
    anim.playQueued("slide");
    run(1);
    anim.play("slide", 0.5f, 1);
    EXPECT_FALSE(anim.isPlaying("other"));
    EXPECT_FLOAT_EQ(anim.state("other")->time, 0);
    // The samples are 0.5, 0.75 and 1, so the clip ends in the third. A queued play still waiting
    // would start in that same sample and keep isPlaying true.
    run(3);
    EXPECT_FALSE(anim.isPlaying()) << "the queued play was dropped";
}

TEST_F(AnimationPlayer, PlayingAClipThatPlaysGoesOnFromWhereItIs) {
    anim.play("slide", 0, 1);
    run(3);
    // This neither rewinds nor repeats the sample that only poses the start: the clip stood at 0.5
    // and the next frame brings it to 0.75.
    anim.play("slide");
    run(1);
    EXPECT_FLOAT_EQ(y(), 0.75f);
}

TEST_F(AnimationPlayer, QueuedPlayStartsWhenTheRunningClipsHaveCompleted) {
    anim.play("other", 0, 1);
    AnimationState* q = anim.playQueued("slide", 0.9999f, -1);
    ASSERT_NE(q, nullptr);
    // A play that is still waiting in the queue already counts as playing.
    EXPECT_TRUE(anim.isPlaying("slide"));
    // "other" stands at 0.75 after these four samples, one short of its end.
    run(4);
    EXPECT_TRUE(anim.isPlaying("other"));
    log.calls.clear();
    run(1);   // "other" reaches its end; "slide" starts backwards in the same sample
    EXPECT_FALSE(anim.isPlaying("other"));
    // This End comes from "other"; the one of "slide" lies at 1, beyond its start at 0.9999.
    EXPECT_EQ(log.calls, Calls{"End"});
    EXPECT_NEAR(y(), 0.9999f, 1e-4);
    run(5);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_EQ(log.calls, (Calls{"End", "Mid", "Start"}));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationPlayer, QueuedPlayWithNothingPlayingStartsAtOnce) {
    anim.playQueued("slide");
    // The play starts in the first of these samples, so no frame is lost to the queue: the time is
    // 0, 0.25, then 0.5.
    run(3);
    EXPECT_FLOAT_EQ(y(), 0.5f);
}

TEST_F(AnimationPlayer, StopEndsEverythingAndRewinds) {
    anim.play("slide", 0, 1);
    anim.playQueued("other");
    run(2);
    // The queued "other" goes as well, or it would pose the object in the frames that follow.
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_FLOAT_EQ(anim.state("slide")->time, 0);
    // y is 0.25 here: stop rewinds the time but leaves the object where the last sample put it.
    const float pose = y();
    run(4);
    EXPECT_FLOAT_EQ(y(), pose) << "a stopped clip does not pose the object";
    anim.play("slide");
    run(1);
    EXPECT_FLOAT_EQ(y(), 0) << "it starts again from the beginning";
}

TEST_F(AnimationPlayer, StopByNameLeavesTheOthers) {
    anim.play("slide", 0, 1);
    anim.playQueued("other");
    // Only the named clip is stopped, and the queue is kept, unlike a stop without a name.
    anim.stop("slide");
    EXPECT_FALSE(anim.isPlaying("slide"));
    run(1);
    EXPECT_TRUE(anim.isPlaying("other")) << "the queued play starts once nothing plays";
}

// The clip reaches neither end, so it goes on posing 0.5 and counts as playing for as long as the
// speed is 0.
TEST_F(AnimationPlayer, SpeedZeroHoldsTheState) {
    anim.play("slide", 0.5f, 0);
    run(10);
    EXPECT_FLOAT_EQ(y(), 0.5f);
    EXPECT_TRUE(anim.isPlaying());
}

TEST_F(AnimationPlayer, LoopWrapsAndFiresEveryLap) {
    anim.addClip(slideClip("loop", "loop"));
    anim.play("loop", 0, 1);
    // One sample for the start pose, then 8 * 0.25 = 2 seconds. Mid is passed at 0.5 and 1.5, End
    // at 1 and 2, and the last frame lands on the end of a lap, which wraps to 0.
    run(1 + 8, 0.25f);   // two laps
    EXPECT_TRUE(anim.isPlaying());
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Mid"), 2);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "End"), 2);
    EXPECT_NEAR(anim.state("loop")->normalizedTime(), 0, 1e-5);
}

// A frame far longer than the clip (a stalled device, a script's "dt 1e9")
// or a time far past 2^24 s fires each event at most twice in that frame
// and lands inside the clip, instead of looping once per lap.
TEST_F(AnimationPlayer, HugeStepsOnALoopEndAtOnceInsideTheClip) {
    // start and speed are written into the running state, and dt is the length of each frame after
    // that.
    struct Case { const char* name; float start, speed, dt; };
    const Case cases[] = {
        {"dt 1e9", 0, 1, 1e9f},
        {"dt 1e7 backwards", 0.5f, -1, 1e7f},
        {"time past 2^24", 3e7f, 1, 0.25f},
        {"time past 2^24 backwards", -3e7f, -1, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.calls.clear();
        anim.addClip(slideClip("loop", "loop"));
        anim.play("loop", 0, c.speed);
        // Uses up the sample that only poses the start, so that both frames of the run below
        // really advance.
        run(1, 0.25f);
        log.calls.clear();
        // At 3e7 neighbouring floats are 2 apart, so adding 0.25 to such a time changes nothing;
        // the time has to be brought into the clip for the loop to go on.
        anim.state("loop")->time = c.start;
        anim.state("loop")->speed = c.speed;
        run(2, c.dt);
        EXPECT_TRUE(anim.isPlaying());
        const float t = anim.state("loop")->time;
        EXPECT_GE(t, 0);
        EXPECT_LT(t, 1);
        // Two frames with at most two firings each give 4.
        EXPECT_LE(std::count(log.calls.begin(), log.calls.end(), "Mid"), 4);
        // Only a frame longer than the clip is sure to pass Mid; the frames of 0.25 cover half a
        // lap between them.
        if (c.dt > 1) {
            EXPECT_GE(std::count(log.calls.begin(), log.calls.end(), "Mid"), 1);
        }
    }
}

TEST_F(AnimationPlayer, ClampForeverHoldsTheEndAndKeepsPlaying) {
    anim.addClip(slideClip("hold", "clampForever"));
    anim.play("hold", 0, 1);
    // The end is reached in the fifth sample; the other five hold the pose without firing End
    // again.
    run(10);
    EXPECT_TRUE(anim.isPlaying("hold"));
    EXPECT_FLOAT_EQ(y(), 1);
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "End"), 1);
}

TEST_F(AnimationPlayer, AnEventMayRestartTheClipThatCalledIt) {
    // The gift card: its slide-out reaches an event that plays it forwards again.
    log.onCall = [this](const std::string& s) {
        // The forward play fires Start as well, at time 0, so the test of the speed keeps the
        // callback from restarting the clip a second time.
        if (s == "Start" && anim.state("slide")->speed < 0) {
            anim.stop("slide");
            anim.play("slide", 0, 1);
        }
    };
    anim.play("slide", 0.9999f, -1);
    // The fifth sample reaches 0 and fires Start, so stop and play are called from inside sample,
    // while the player is still at work on this very clip.
    run(6);
    EXPECT_TRUE(anim.isPlaying("slide"));
    EXPECT_FLOAT_EQ(anim.state("slide")->speed, 1);
    run(3);
    EXPECT_GT(y(), 0.2f) << "the new forward play runs";
}

TEST_F(AnimationPlayer, MissingClipIsLoggedAndSkipped) {
    EXPECT_FALSE(anim.play("nope", 0, 1));
    EXPECT_EQ(anim.playQueued("nope"), nullptr);
    // One line for each of the two calls. The count also shows that adding the clips in SetUp
    // logged nothing.
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationPlayer, DumpShowsPlayingClipsAndStates) {
    anim.play("slide", 0, 1);
    run(3);
    Json j = Json::object();
    anim.dump(j);
    EXPECT_EQ(j["animation"]["playing"], Json::parse(R"(["slide"])"));
    EXPECT_FLOAT_EQ(j["animation"]["states"]["slide"]["time"].get<float>(), 0.5f);
    EXPECT_FLOAT_EQ(j["animation"]["states"]["slide"]["speed"].get<float>(), 1);
    // The states list clips that are not playing too.
    EXPECT_TRUE(j["animation"]["states"].contains("other"));
}

TEST_F(AnimationPlayer, DefaultClipPlaysAutomaticallyAtStart) {
    anim.defaultClip = "other";
    // start is what begins the default clip; the check needs no sample.
    anim.start();
    EXPECT_TRUE(anim.isPlaying("other"));
    Animation& quiet = scene.create("Quiet").addComponent<Animation>();
    quiet.addClip(slideClip());
    quiet.playAutomatically = false;
    quiet.start();
    EXPECT_FALSE(quiet.isPlaying());
}

}  // namespace
}  // namespace eng::test
