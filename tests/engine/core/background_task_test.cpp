// Work off the frame loop: its result once done, its exception, and an owner
// that goes first waits for the work.
#include "engine/core/background_task.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// Polls for up to about 20 s without calling result(), which would itself wait, and reports
// whether the task got done.
template <typename T>
bool finishes(const eng::BackgroundTask<T>& task) {
    for (int i = 0; i < 2000 && !task.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return task.done();
}

TEST(BackgroundTask, RunsOffTheCallersThreadAndHandsBackItsResult) {
    const auto caller = std::this_thread::get_id();
    // Declared before the task, so it outlives the worker that reads it by reference.
    std::atomic<bool> release{false};
    eng::BackgroundTask<std::string> task([&] {
        while (!release) std::this_thread::yield();
        return std::string(std::this_thread::get_id() == caller ? "caller" : "worker");
    });
    // The work spins until release is set, so done() cannot be true yet however fast the worker
    // starts.
    EXPECT_FALSE(task.done());   // still held: the constructor did not run the work
    release = true;
    ASSERT_TRUE(finishes(task));
    EXPECT_EQ(task.result(), "worker");
}

TEST(BackgroundTask, AnExceptionOfTheWorkReachesTheOwner) {
    eng::BackgroundTask<int> task([]() -> int { throw std::runtime_error("disk gone"); });
    // Work that ends by throwing counts as done too; the exception comes out later, from result().
    ASSERT_TRUE(finishes(task));
    // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception and its type.
    EXPECT_THROW(
        try { task.result(); } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "disk gone");
            throw;
        },
        std::runtime_error);
}

TEST(BackgroundTask, TheResultWaitsForTheWork) {
    eng::BackgroundTask<int> task([] {
        // The pause makes it likely that result() is called while the work is still running and
        // really has to wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 7;
    });
    EXPECT_EQ(task.result(), 7);
    EXPECT_TRUE(task.done());
}

TEST(BackgroundTask, AnOwnerThatGoesFirstWaitsForTheWork) {
    // It lives outside the inner block because the worker writes to it while the task is being
    // destroyed at the block's end.
    std::atomic<bool> finished{false};
    {
        eng::BackgroundTask<int> task([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
            return 1;
        });
    }
    // Nobody asked for the result, so only the task's destructor can have waited for the work.
    EXPECT_TRUE(finished);
}

}  // namespace
