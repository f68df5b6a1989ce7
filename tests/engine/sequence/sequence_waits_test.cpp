// Where in the frame each wait resumes, and running to the first wait on start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "frame_loop.hpp"

namespace eng::test {
namespace {

// Starts short sequences on a FrameLoop and compares the trace to see in which phase of which
// frame each kind of wait resumes. A step marks update, then nextFrame, timed and condition waits
// resume, then late update is marked, then endOfFrame waits resume, and the end mark closes the
// frame. Marks made before the first step carry frame 0.
const int kOwner = 0;

// The tag is taken by value, so it lives in the coroutine and is still there after each wait.
Sequence Steps(FrameLoop* loop, std::string tag) {
    loop->mark(tag + " a");
    co_await nextFrame();
    loop->mark(tag + " b");
    co_await endOfFrame();
    loop->mark(tag + " c");
}

TEST(SequenceWaits, StartRunsToFirstWaitInsideTheCall) {
    FrameLoop loop;
    loop.scheduler.start(&kOwner, "Steps", Steps(&loop, "s"));
    ASSERT_EQ(loop.trace, (std::vector<std::string>{"0:s a"}));
    EXPECT_TRUE(loop.scheduler.isRunning(&kOwner, "Steps"));
    loop.step();
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"0:s a", "1:update", "1:s b", "1:late", "1:s c", "1:end"}));
    EXPECT_FALSE(loop.scheduler.isRunning(&kOwner, "Steps"));
    EXPECT_EQ(loop.scheduler.runningCount(), 0);
}

// The kind picks one wait: 0 for the next frame, 1 for the end of the frame, 2 for a quarter
// second.
Sequence Wait(FrameLoop* loop, std::string tag, int kind) {
    if (kind == 0) co_await nextFrame();
    if (kind == 1) co_await endOfFrame();
    if (kind == 2) co_await seconds(0.25);
    loop->mark(tag);
}

TEST(SequenceWaits, EachWaitResumesInItsPhase) {
    // Started in frame 1's update: nextFrame goes on in frame 2, endOfFrame in
    // frame 1's end phase, seconds(0.25) from t=0.1 in the first frame with t >= 0.35.
    FrameLoop loop;
    loop.onUpdate = [&] {
        // The hook runs in every step, so without this check three more sequences would start in
        // each frame.
        if (loop.frame != 1) return;
        loop.scheduler.start(&kOwner, "next", Wait(&loop, "next", 0));
        loop.scheduler.start(&kOwner, "eof", Wait(&loop, "eof", 1));
        loop.scheduler.start(&kOwner, "secs", Wait(&loop, "secs", 2));
    };
    for (int i = 0; i < 4; ++i) loop.step(0.1);
    // Time is 0.3 in frame 3, still short of 0.35, and 0.4 in frame 4, where "secs" resumes.
    EXPECT_EQ(loop.trace, (std::vector<std::string>{
                              "1:update", "1:late", "1:eof", "1:end",   //
                              "2:update", "2:next", "2:late", "2:end",  //
                              "3:update", "3:late", "3:end",            //
                              "4:update", "4:secs", "4:late", "4:end"}));
}

Sequence Repeat(FrameLoop* loop, bool endOfFrameWaits) {
    for (int i = 0; i < 3; ++i) {
        if (endOfFrameWaits) co_await endOfFrame();
        else co_await nextFrame();
        loop->mark(endOfFrameWaits ? "eof" : "next");
    }
}

TEST(SequenceWaits, AWaitMadeDuringAPhaseIsNotResumedInThatPhase) {
    FrameLoop loop;
    loop.scheduler.start(&kOwner, "n", Repeat(&loop, false));
    loop.scheduler.start(&kOwner, "e", Repeat(&loop, true));
    // Two steps for three rounds, so both sequences still have a wait open at the end. If a phase
    // also served waits made while it runs, all three marks would land in frame 1.
    loop.step();
    loop.step();
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"1:update", "1:next", "1:late", "1:eof", "1:end",  //
                                                    "2:update", "2:next", "2:late", "2:eof", "2:end"}));
}

Sequence WaitFor(FrameLoop* loop, const bool* flag) {
    // The predicate reads through a pointer, so it sees changes made after the wait began.
    co_await until([flag] { return *flag; });
    loop->mark("until");
}

TEST(SequenceWaits, UntilIsCheckedOncePerFrameAndSkipsWhenAlreadyTrue) {
    FrameLoop loop;
    bool flag = true;
    // The flag is already true, so the sequence goes on inside start and marks frame 0.
    loop.scheduler.start(&kOwner, "u", WaitFor(&loop, &flag));
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"0:until"}));

    loop.trace.clear();
    flag = false;
    loop.scheduler.start(&kOwner, "u", WaitFor(&loop, &flag));
    loop.step();
    // The update phase comes before the check, so a flag set there is seen in the same frame.
    loop.onUpdate = [&] { flag = true; };
    loop.step();
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"1:update", "1:late", "1:end", "2:update", "2:until", "2:late", "2:end"}));
}

// A predicate that shares ownership of what it watches (named, as until
// asks) keeps it alive while waiting and lets go exactly once.
Sequence WaitForShared(FrameLoop* loop, std::shared_ptr<bool> flag, long* useAfter) {
    // The named predicate holds its own share of the flag, and as a local it lasts until the
    // coroutine ends.
    auto set = [flag] { return *flag; };
    co_await until(set);
    *useAfter = flag.use_count();
    loop->mark("until");
}

TEST(SequenceWaits, UntilWithAnOwningPredicateCountsItsOwnersRight) {
    FrameLoop loop;
    auto flag = std::make_shared<bool>(false);
    long useAfter = 0;
    loop.scheduler.start(&kOwner, "u", WaitForShared(&loop, flag, &useAfter));
    loop.step();
    *flag = true;
    loop.step();
    // The count is written just before this mark, so without the mark the next check would say
    // nothing.
    ASSERT_NE(std::find(loop.trace.begin(), loop.trace.end(), "2:until"), loop.trace.end());
    EXPECT_EQ(useAfter, 3);   // this test, the parameter and the named predicate
    loop.step();
    // The finished coroutine has let go of the parameter, the predicate and the copies made for
    // waiting. A count other than 1 would mean a share kept or released twice.
    EXPECT_EQ(flag.use_count(), 1);
}

Sequence OneSecond(FrameLoop* loop) {
    co_await seconds(1.0);
    loop->mark("one second");
}

TEST(SequenceWaits, SecondsAreNotAFrameLateWhenStepsDoNotAddUpExactly) {
    FrameLoop loop;   // ten steps of 0.1 add up to 0.9999999999999999
    loop.scheduler.start(&kOwner, "s", OneSecond(&loop));
    // A timed wait and a delayed call are both due at 1.0, so they must agree on the frame in
    // which that is reached.
    loop.scheduler.invoke(&kOwner, "call", 1.0, [&] { loop.mark("call"); });
    for (int i = 0; i < 10; ++i) loop.step(0.1);
    // The last four marks of frame 10 are the sequence, the call, late and end, hence the offsets
    // 4 and 3 from the back.
    EXPECT_EQ(loop.trace[loop.trace.size() - 4], "10:one second");
    EXPECT_EQ(loop.trace[loop.trace.size() - 3], "10:call");
}

TEST(SequenceWaits, FrameTimeIsSampledOncePerFrame) {
    FrameLoop loop;
    // step casts to float, and 0.5 survives that exactly, so the time can be compared as a double.
    loop.step(0.5);
    EXPECT_DOUBLE_EQ(loop.scheduler.time(), 0.5);
    // setTime replaces the clock's value rather than adding to it: 2.0, not 2.5.
    loop.scheduler.setTime(2.0);
    EXPECT_DOUBLE_EQ(loop.scheduler.time(), 2.0);
}

}  // namespace
}  // namespace eng::test
