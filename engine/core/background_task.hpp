#pragma once
// Work run off the frame loop: a function on a thread of its own that
// touches only what it owns (copies of its inputs, files of its own; never
// the log). The owner may poll done() on its own thread - a sequence can wait
// with until() - and reads result(), which first waits for the work if it
// is still running (so a frame that needs it can never go on without it).
// Destroying the task waits too, so the work never outlives its owner.
// Where there are no threads (a browser build without pthreads) the work
// runs at once in the constructor.
#include <atomic>
#include <exception>
#include <functional>
#include <optional>
#include <thread>
#include <utility>

namespace eng {

template <typename Result>
class BackgroundTask {
public:
    explicit BackgroundTask(std::function<Result()> work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        run(work);
#else
        thread_ = std::thread([this, work = std::move(work)] { run(work); });
#endif
    }
    ~BackgroundTask() {
        if (thread_.joinable()) thread_.join();
    }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    bool done() const { return done_.load(std::memory_order_acquire); }
    // What the work returned, once it has ended (waited for here); an
    // exception it threw is thrown here.
    Result& result() {
        if (thread_.joinable()) thread_.join();
        if (error_) std::rethrow_exception(error_);
        return *result_;
    }

private:
    void run(const std::function<Result()>& work) {
        try {
            result_.emplace(work());
        } catch (...) {
            error_ = std::current_exception();
        }
        done_.store(true, std::memory_order_release);
    }

    // Written by the work before done_ turns true, read by the owner after.
    std::optional<Result> result_;
    std::exception_ptr error_;
    std::atomic<bool> done_{false};
    std::thread thread_;   // last: everything above exists before the work starts
};

}  // namespace eng
