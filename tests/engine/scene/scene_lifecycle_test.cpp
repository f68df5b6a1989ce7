// Component lifecycle through the scene's phases, and destruction at the end of the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "scene_fixtures.hpp"

namespace eng::test {
namespace {

// Picks the lines of one id and cuts the id off, so "b awake" becomes "awake" for "b". The space
// in the search keeps "a" from also matching an id that merely begins with a.
Trace only(const Trace& trace, const std::string& id) {
    Trace out;
    for (auto& line : trace)
        if (line.rfind(id + " ", 0) == 0) out.push_back(line.substr(id.size() + 1));
    return out;
}

TEST(SceneLifecycle, AwakeThenStartThenUpdateThenLateUpdate) {
    Trace trace;
    SceneLoop loop;
    loop.scene.create("A").addComponent<Recorder>(&trace, "a");
    loop.step();
    loop.step();
    // Awake and start happen once, in the first frame; the second frame adds only update and late.
    EXPECT_EQ(trace, (Trace{"a awake", "a start", "a update", "a late", "a update", "a late"}));
    loop.scene.pause();
    loop.scene.resume();
    EXPECT_EQ(trace.back(), "a resume");
}

TEST(SceneLifecycle, ComponentsAddedDuringAFrameStartInTheNextOne) {
    Trace trace;
    SceneLoop loop;
    GameObject& a = loop.scene.create("A");
    auto& ra = a.addComponent<Recorder>(&trace, "a");
    bool added = false;
    ra.onUpdate = [&](Recorder&) {
        // "a" updates in every frame, so without this guard the second step would add and copy
        // again.
        if (added) return;
        added = true;
        a.addComponent<Recorder>(&trace, "b");
        // The copy is made after "b" was added and so includes it: from here on there are two "b"
        // components, and each of their events shows up twice.
        loop.scene.instantiate(a);   // its copy of "a" and "b" too
    };
    loop.step();
    EXPECT_EQ(only(trace, "b"), Trace{});
    loop.step();
    // The events come in pairs because a phase runs for all components before the next one begins.
    EXPECT_EQ(only(trace, "b"), (Trace{"awake", "awake", "start", "start", "update", "update", "late", "late"}));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "a start"), 2);   // the original and the copy
}

TEST(SceneLifecycle, LowerUpdateOrderRunsFirstTiesKeepSceneOrder) {
    Trace trace;
    SceneLoop loop;
    GameObject& first = loop.scene.create("First");
    first.addComponent<Recorder>(&trace, "late0", 5);
    first.addComponent<Recorder>(&trace, "x", 0);
    GameObject& child = loop.scene.create("Child", &first);
    child.addComponent<Recorder>(&trace, "y", 0);
    loop.scene.create("Second").addComponent<Recorder>(&trace, "gate", -10);
    loop.step();
    // Keeps the lines that end in " update", which is 7 characters long. The size test comes first
    // because size() - 7 would wrap around on a shorter line.
    const Trace updates = [&] {
        Trace t;
        for (auto& l : trace)
            if (l.size() > 7 && l.substr(l.size() - 7) == " update") t.push_back(l);
        return t;
    }();
    // late0 was added first but has order 5 and runs last; gate has -10 and runs first although
    // its object was made last. x and y share 0, and the parent's component precedes the child's.
    EXPECT_EQ(updates, (Trace{"gate update", "x update", "y update", "late0 update"}));
    EXPECT_EQ(trace.front(), "gate awake");
}

TEST(SceneLifecycle, HiddenObjectsWakeWhenActivatedAndDoNotUpdateWhileHidden) {
    Trace trace;
    SceneLoop loop;
    GameObject& parent = loop.scene.create("Parent");
    parent.setActive(false);
    GameObject& child = loop.scene.create("Child", &parent);
    auto& r = child.addComponent<Recorder>(&trace, "c");
    loop.step();
    EXPECT_TRUE(trace.empty());
    parent.setActive(true);
    loop.step();
    EXPECT_EQ(trace, (Trace{"c awake", "c start", "c update", "c late"}));
    trace.clear();
    // It was awake already, so hiding it only stops its updates. The full list above shows that
    // awake and start came once, with the first activation.
    child.setActive(false);
    loop.step();
    EXPECT_TRUE(trace.empty());
    child.setActive(true);
    r.setEnabled(false);
    loop.step();
    EXPECT_TRUE(trace.empty());

    // A hidden object moved under an active parent wakes too.
    GameObject& hidden = loop.scene.create("Hidden");
    hidden.setActive(false);
    GameObject& inner = loop.scene.create("Inner", &hidden);
    inner.addComponent<Recorder>(&trace, "i");
    loop.step();
    // Inner was never hidden itself, only through its parent, so the move alone makes it active.
    inner.setParent(&parent);
    loop.step();
    EXPECT_EQ(only(trace, "i"), (Trace{"awake", "start", "update", "late"}));
}

// Logs one tick per frame, beginning in the frame after the first wait. It never ends by itself,
// so it has to be stopped before self is freed.
Sequence Tick(Recorder* self) {
    for (;;) {
        co_await nextFrame();
        self->log("tick");
    }
}

TEST(SceneLifecycle, DestroyFreesAtTheEndOfTheFrameAfterStoppingSequencesAndOnDestroy) {
    Trace trace;
    SceneLoop loop;
    GameObject& a = loop.scene.create("A");
    auto& ra = a.addComponent<Recorder>(&trace, "a");
    GameObject& victim = loop.scene.create("Victim");
    auto& rv = victim.addComponent<Recorder>(&trace, "v");
    auto& rc = loop.scene.create("Child", &victim).addComponent<Recorder>(&trace, "c");
    // Wakes the victims first: a component that was never woken gets no onDestroy, and the
    // expected trace would lack those lines.
    loop.step();
    rv.startSequence("Tick", Tick(&rv));
    // A step lasts 0.1, so both calls would be due in the next one. The trace without a ping shows
    // that destroying the objects cancelled them.
    rv.invoke("Ping", 0.05);
    rc.invoke("Ping", 0.05);
    EXPECT_TRUE(rv.isSequenceRunning("Tick"));
    trace.clear();

    // "a" comes before "v" in scene order, so the victim is marked before its own turn to update
    // and the frame skips it.
    ra.onUpdate = [&](Recorder&) { loop.scene.destroy(&victim); };
    loop.step();
    // Marked during "a"'s update: its sequence and delayed calls stop at once,
    // later phases skip it, onDestroy at the end of the frame.
    EXPECT_EQ(trace, (Trace{"a update", "a late", "v destroy", "c destroy"}));
    EXPECT_EQ(loop.scene.find("Victim"), nullptr);
    EXPECT_EQ(loop.scene.findByPath("Victim"), nullptr);
    EXPECT_EQ(loop.scene.roots().size(), 1u);
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
    EXPECT_FALSE(loop.scheduler.isInvoking(&rc, "Ping"));
    // The lambda still points at the victim, which is freed by now; another update must not use
    // it.
    ra.onUpdate = nullptr;
    loop.step();
}

TEST(SceneLifecycle, AMarkedObjectStaysReadableUntilTheFrameEnds) {
    Trace trace;
    SceneLoop loop;
    GameObject& parent = loop.scene.create("P");
    GameObject& child = loop.scene.create("C", &parent);
    child.addComponent<Recorder>(&trace, "c");
    loop.scene.awakePending();
    parent.addComponent<Recorder>(&trace, "p");   // never woken: no onDestroy
    loop.scene.destroy(&child);
    loop.scene.destroy(&parent);   // parent and child both marked: freed once
    EXPECT_TRUE(child.destroyed());
    EXPECT_EQ(child.name(), "C");
    // Lookups skip a marked object at once, although a pointer already held can still read it.
    EXPECT_EQ(loop.scene.find("C"), nullptr);
    loop.scene.flushDestroyed();
    EXPECT_TRUE(loop.scene.roots().empty());
    EXPECT_EQ(trace, (Trace{"c awake", "c destroy"}));
}

// Destroys another object when it is destroyed.
struct Chain : ComponentOf<Chain> {
    static constexpr auto kTypeName = "Chain";
    GameObject* next = nullptr;
    // Runs while the scene is already freeing marked objects, so the mark it sets on next arrives
    // in the middle of that work.
    void onDestroy() override { gameObject().scene().destroy(next); }
};

TEST(SceneLifecycle, OnDestroyMayDestroyMore) {
    Trace trace;
    SceneLoop loop;
    GameObject& a = loop.scene.create("A");
    GameObject& b = loop.scene.create("B");
    b.addComponent<Recorder>(&trace, "b");
    a.addComponent<Chain>().next = &b;
    loop.scene.awakePending();
    trace.clear();
    loop.scene.destroy(&a);
    // One flush is enough: freeing A marks B, and B is freed in the same call.
    loop.scene.flushDestroyed();
    EXPECT_TRUE(loop.scene.roots().empty());
    EXPECT_EQ(trace, Trace{"b destroy"});
}

TEST(SceneLifecycle, EachComponentOwnsItsSequences) {
    Trace trace;
    SceneLoop loop;
    GameObject& o = loop.scene.create("O");
    auto& a = o.addComponent<Recorder>(&trace, "a");
    auto& b = o.addComponent<Recorder>(&trace, "b");
    // Both components sit on one object and use the same sequence name, so stopping "Tick" on a
    // must not reach the one on b.
    a.startSequence("Tick", Tick(&a));
    b.startSequence("Tick", Tick(&b));
    a.invoke("Ping", 0.15);
    a.stopSequence("Tick");
    EXPECT_FALSE(a.isSequenceRunning("Tick"));
    EXPECT_TRUE(b.isSequenceRunning("Tick"));
    b.stopAllSequences();
    EXPECT_FALSE(b.isSequenceRunning("Tick"));
    a.stopAllSequences();
    EXPECT_TRUE(a.isInvoking("Ping"));   // delayed calls are not sequences
}

TEST(SceneLifecycle, SequencesAndDelayedCallsNeedAScheduler) {
    Log::setEcho(false);
    Log::clear();
    Trace trace;
    // A bare Scene, unlike SceneLoop, has no scheduler in its context. The requests are then
    // dropped with one line each, and startSequence returns a handle that is not running.
    Scene prefabs;
    auto& r = prefabs.create("P").addComponent<Recorder>(&trace, "r");
    EXPECT_FALSE(r.startSequence("Tick", Tick(&r)).running());
    r.invoke("Ping", 1);
    EXPECT_FALSE(r.isSequenceRunning("Tick"));
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"Recorder on P: no scheduler in its scene, sequence Tick skipped",
                                                      "Recorder on P: no scheduler in its scene, delayed call Ping skipped"}));
    Log::setEcho(true);
}

TEST(SceneLifecycle, DelayedCallsReachTheMethodByName) {
    Log::setEcho(false);
    Log::clear();
    Trace trace;
    SceneLoop loop;
    auto& r = loop.scene.create("O").addComponent<Recorder>(&trace, "r");
    // Due at 0.15 with steps of 0.1: the time is 0.1 after the first step, too early, and 0.2
    // after the second, when the call runs.
    r.invoke("Ping", 0.15);
    // Names are looked up in the table from Recorder::methods(), which has no Missing, so the call
    // ends as a log line.
    r.invoke("Missing", 0);
    EXPECT_TRUE(r.isInvoking("Ping"));
    loop.step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r ping"), 0);
    loop.step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r ping"), 1);
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"Recorder on O: no method Missing for a delayed call"}));
    r.invoke("Ping", 0);
    // Even a delay of 0 waits for a step, which leaves time to cancel; the count stays at 1.
    r.cancelInvoke("Ping");
    loop.step();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r ping"), 1);
    Log::setEcho(true);
}

}  // namespace
}  // namespace eng::test
