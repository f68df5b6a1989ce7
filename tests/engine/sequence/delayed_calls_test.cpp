// Delayed calls by name.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "frame_loop.hpp"

namespace eng::test {
namespace {

// Queues named calls on the FrameLoop's scheduler, steps frames by hand and checks when calls run
// and what cancelling drops. A call belongs to an owner and a name; the owner is just an address,
// so the values of these constants do not matter. Trace marks start with the frame number.
const int kOwner = 0;
const int kOther = 1;

TEST(DelayedCalls, RunOnceWhenDueInTheNextFramePhase) {
    FrameLoop loop;
    loop.scheduler.invoke(&kOwner, "Late", 0.25, [&] { loop.mark("late call"); });
    // A zero delay still does not run inside invoke; the call waits for frame 1, between update
    // and late update.
    loop.scheduler.invoke(&kOwner, "Soon", 0.0, [&] { loop.mark("soon call"); });
    EXPECT_TRUE(loop.scheduler.isInvoking(&kOwner, "Late"));
    // Time reads 0.1, 0.2, 0.3, so 0.25 is first passed in frame 3.
    for (int i = 0; i < 4; ++i) loop.step(0.1);
    EXPECT_EQ(loop.trace, (std::vector<std::string>{"1:update", "1:soon call", "1:late", "1:end",  //
                                                    "2:update", "2:late", "2:end",                 //
                                                    "3:update", "3:late call", "3:late", "3:end",  //
                                                    "4:update", "4:late", "4:end"}));
    EXPECT_FALSE(loop.scheduler.isInvoking(&kOwner, "Late"));
}

TEST(DelayedCalls, CancelDropsOnlyThatNameOnThatOwner) {
    FrameLoop loop;
    int a = 0, b = 0, c = 0;
    loop.scheduler.invoke(&kOwner, "A", 0.1, [&] { ++a; });
    loop.scheduler.invoke(&kOwner, "A", 0.2, [&] { ++a; });
    loop.scheduler.invoke(&kOwner, "B", 0.1, [&] { ++b; });
    loop.scheduler.invoke(&kOther, "A", 0.1, [&] { ++c; });
    loop.scheduler.cancelInvoke(&kOwner, "A");
    EXPECT_FALSE(loop.scheduler.isInvoking(&kOwner, "A"));
    for (int i = 0; i < 3; ++i) loop.step(0.1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 1);
}

TEST(DelayedCalls, ACallCanCancelAnotherDueInTheSamePhaseAndFailuresAreContained) {
    Log::setEcho(false);
    Log::clear();
    FrameLoop loop;
    int second = 0;
    loop.scheduler.invoke(&kOwner, "First", 0.0, [&] {
        // Both calls are due in this phase, yet the cancel still holds back the second. The
        // exception then ends up as a log line.
        loop.scheduler.cancelInvoke(&kOwner, "Second");
        throw std::runtime_error("oops");
    });
    loop.scheduler.invoke(&kOwner, "Second", 0.0, [&] { ++second; });
    loop.step();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"Delayed call First failed: oops"}));
    Log::setEcho(true);
}

}  // namespace
}  // namespace eng::test
