// Awaiting fresh sequences and handles, stopping, failures and teardown.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/log.hpp"
#include "frame_loop.hpp"

namespace eng::test {
namespace {

// Runs small coroutines on the FrameLoop's scheduler and checks how they wait for each other,
// stop, fail and get torn down. start files a sequence under an owner address and a name, runs it
// to its first wait and returns a handle. Another sequence can await that handle, or await a fresh
// child directly without starting it. Trace marks show the frame and place of each resume, Guard
// flags show when a coroutine's locals are destroyed, and runningCount shows what is left.
const int kOwner = 0;
const int kOther = 1;

// Marks in the frame that resumes its last wait; with zero frames it would end without waiting at
// all.
Sequence Child(FrameLoop* loop, int frames) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    loop->mark("child done");
}

Sequence Parent(FrameLoop* loop) {
    loop->mark("parent a");
    // The child is not started by name. It runs as part of the parent, which goes on in the same
    // phase in which the child ends.
    co_await Child(loop, 2);
    loop->mark("parent b");
    co_await nextFrame();
    loop->mark("parent c");
}

TEST(SequenceChildren, AwaitingAFreshChildResumesWhenItEnds) {
    FrameLoop loop;
    loop.scheduler.start(&kOwner, "Parent", Parent(&loop));
    for (int i = 0; i < 3; ++i) loop.step();
    // Frame 1 has no sequence mark because the child is then between its two waits.
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"0:parent a", "1:update", "1:late", "1:end",             //
                                                    "2:update", "2:child done", "2:parent b", "2:late", "2:end",  //
                                                    "3:update", "3:parent c", "3:late", "3:end"}));
}

// The handle is taken by value, so the coroutine keeps its own copy while it is suspended.
Sequence AwaitHandle(FrameLoop* loop, SequenceHandle h) {
    co_await h;
    loop->mark("after handle");
}

TEST(SequenceChildren, AwaitingAHandleResumesInTheFrameItEnds) {
    FrameLoop loop;
    auto h = loop.scheduler.start(&kOther, "Child", Child(&loop, 2));
    // The waiter may belong to a different owner than the sequence it waits for.
    loop.scheduler.start(&kOwner, "Waiter", AwaitHandle(&loop, h));
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.name(), "Child");
    loop.step();
    loop.step();
    EXPECT_FALSE(h.running());
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"1:update", "1:late", "1:end",  //
                                                    "2:update", "2:child done", "2:after handle", "2:late", "2:end"}));

    // A handle that has already ended does not wait.
    loop.trace.clear();
    loop.scheduler.start(&kOwner, "Waiter", AwaitHandle(&loop, h));
    // The mark still says frame 2: the waiter ran to its end inside start, with no further step.
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"2:after handle"}));
}

// Ends without a wait, so whoever awaits it can go on at once.
Sequence Instant(int* count) {
    ++*count;
    co_return;
}

Sequence ManyInstant(int* count, int n, const char** deepest, const char** shallowest) {
    for (int i = 0; i < n; ++i) {
        char here = 0;
        if (!*deepest || &here < *deepest) *deepest = &here;
        if (!*shallowest || &here > *shallowest) *shallowest = &here;
        co_await Instant(count);
    }
}

TEST(SequenceChildren, ChildrenThatEndAtOnceDoNotGrowTheStack) {
    FrameLoop loop;
    int count = 0;
    const char* deepest = nullptr;
    const char* shallowest = nullptr;
    // No child ever waits for a frame, so all 100000 rounds finish inside start and nothing is
    // left running, though no step was made.
    loop.scheduler.start(&kOwner, "Loop", ManyInstant(&count, 100000, &deepest, &shallowest));
    EXPECT_EQ(count, 100000);
    EXPECT_LT(shallowest - deepest, 4096);   // same depth on every iteration
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
}

// Lives as a local in a coroutine, so its destructor reports when that scope ends, be it by
// finishing or by being destroyed while suspended. The bool must outlive the coroutine.
struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Sequence GuardedChild(FrameLoop* loop, bool* destroyed) {
    // Set up before the wait, so that stopping the suspended child has something to destroy.
    Guard g{destroyed};
    co_await nextFrame();
    loop->mark("guarded child");
}

// While this waits, two coroutines are suspended: stopping the outer one has to destroy the inner
// one as well.
Sequence GuardedParent(FrameLoop* loop, bool* destroyed) {
    co_await GuardedChild(loop, destroyed);
    loop->mark("guarded parent");
}

TEST(SequenceChildren, StopByNameStopsEverySuchSequenceOfThatOwnerWithItsChildren) {
    FrameLoop loop;
    bool first = false, second = false, otherName = false, otherOwner = false;
    loop.scheduler.start(&kOwner, "Fade", GuardedParent(&loop, &first));
    loop.scheduler.start(&kOwner, "Fade", GuardedParent(&loop, &second));
    loop.scheduler.start(&kOwner, "Move", GuardedParent(&loop, &otherName));
    loop.scheduler.start(&kOther, "Fade", GuardedParent(&loop, &otherOwner));
    loop.scheduler.stop(&kOwner, "Fade");
    // The flags are read with no step in between: stopping destroys the suspended children right
    // away.
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(otherName || otherOwner);
    EXPECT_FALSE(loop.scheduler.isRunning(&kOwner, "Fade"));
    // Awaited children are not counted: two parents remain, each with a child, and the count is 2.
    EXPECT_EQ(loop.scheduler.runningCount(), 2);
    loop.step();
    // The two survivors are "Move" of the first owner and "Fade" of the other; both end in frame
    // 1.
    EXPECT_EQ(std::count(loop.trace.begin(), loop.trace.end(), "1:guarded parent"), 2);

    loop.scheduler.start(&kOther, "Move", GuardedParent(&loop, &otherName));
    // stopAll goes by owner alone, whatever the name.
    loop.scheduler.stopAll(&kOther);
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
}

TEST(SequenceChildren, AWaiterOfAStoppedHandleResumesInTheNextNextFramePhase) {
    FrameLoop loop;
    bool destroyed = false;
    auto h = loop.scheduler.start(&kOther, "Child", GuardedChild(&loop, &destroyed));
    loop.scheduler.start(&kOwner, "Waiter", AwaitHandle(&loop, h));
    // The stop comes in the update phase, so the waiter can still resume later in that frame,
    // before late update. A stopped sequence releases its waiters just as a finished one does.
    loop.onUpdate = [&] { loop.scheduler.stop(&kOther, "Child"); };
    loop.step();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"1:update", "1:after handle", "1:late", "1:end"}));
}

Sequence StopsItself(FrameLoop* loop, SequenceScheduler* s) {
    co_await nextFrame();
    // The coroutine is running at this point, so its frame cannot be destroyed under it. It goes
    // on to the next co_await and does not come back from there.
    s->stop(&kOwner, "Self");
    loop->mark("runs to its next wait");
    co_await nextFrame();
    loop->mark("never");
}

TEST(SequenceChildren, ASequenceStoppedFromItsOwnCodeEndsAtItsNextWait) {
    FrameLoop loop;
    loop.scheduler.start(&kOwner, "Self", StopsItself(&loop, &loop.scheduler));
    loop.step();
    loop.step();
    EXPECT_EQ(std::count(loop.trace.begin(), loop.trace.end(), "1:runs to its next wait"), 1);
    EXPECT_EQ(std::count(loop.trace.begin(), loop.trace.end(), "2:never"), 0);
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
}

Sequence Throws(FrameLoop* loop) {
    // The wait moves the throw out of start and into the scheduler's frame phase.
    co_await nextFrame();
    loop->mark("throwing");
    throw std::runtime_error("bad data");
}

Sequence CatchesChild(FrameLoop* loop) {
    try {
        // The child's exception comes out of co_await in the parent, where an ordinary catch
        // handles it.
        co_await Throws(loop);
    } catch (const std::exception& e) {
        loop->mark(std::string("caught ") + e.what());
    }
}

TEST(SequenceChildren, AnEscapingExceptionIsLoggedAndEndsOnlyThatSequence) {
    Log::setEcho(false);
    Log::clear();
    FrameLoop loop;
    loop.scheduler.start(&kOwner, "Boom", Throws(&loop));
    loop.scheduler.start(&kOwner, "Steady", Child(&loop, 2));
    loop.scheduler.start(&kOwner, "Catcher", CatchesChild(&loop));
    // All three resume in the same phase: one fails, one waits on, one catches. The failure must
    // not keep the others from running.
    loop.step();
    EXPECT_FALSE(loop.scheduler.isRunning(&kOwner, "Boom"));
    EXPECT_FALSE(loop.scheduler.isRunning(&kOwner, "Catcher"));
    EXPECT_TRUE(loop.scheduler.isRunning(&kOwner, "Steady"));
    // One line only: the exception that the parent caught does not count as a failure of its
    // sequence.
    ASSERT_EQ(Log::lines(), (std::vector<std::string>{"Sequence Boom failed: bad data"}));
    EXPECT_EQ(std::count(loop.trace.begin(), loop.trace.end(), "1:caught bad data"), 1);
    loop.step();
    EXPECT_EQ(std::count(loop.trace.begin(), loop.trace.end(), "2:child done"), 1);
    Log::setEcho(true);
}

Sequence WaitsOnAFaultyCondition(FrameLoop* loop, int* checks) {
    co_await until([checks]() -> bool {
        // The first check happens inside start and gives false; the second comes in frame 1 and
        // throws.
        if (++*checks == 2) throw std::runtime_error("no such panel");
        return false;
    });
    loop->mark("never");
}

TEST(SequenceChildren, AConditionThatThrowsFailsItsSequence) {
    Log::setEcho(false);
    Log::clear();
    FrameLoop loop;
    int checks = 0;
    loop.scheduler.start(&kOwner, "Panel", WaitsOnAFaultyCondition(&loop, &checks));
    loop.step();
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"Sequence Panel failed: no such panel"}));
    // A failed sequence is gone, so another step must not call its condition again.
    loop.step();
    EXPECT_EQ(checks, 2);
    Log::setEcho(true);
}

TEST(SequenceChildren, DestroyingTheSchedulerDestroysEveryFrame) {
    bool destroyed = false;
    {
        // The inner scope destroys the loop before the flag is read. The flag stays outside
        // because Guard still writes to it during that teardown.
        FrameLoop loop;
        loop.scheduler.start(&kOwner, "G", GuardedParent(&loop, &destroyed));
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

// A copy would destroy the same coroutine frames twice.
static_assert(!std::is_copy_constructible_v<SequenceScheduler> && !std::is_copy_assignable_v<SequenceScheduler>);

}  // namespace
}  // namespace eng::test
