#pragma once
// Promise and awaiters of eng::Sequence (included by sequence.hpp).
//
// A started sequence is a chain of coroutine frames: the root that the
// scheduler started and the fresh sequences it awaits inline. All frames of a
// chain share one SequenceState. Waits record the innermost suspended frame
// in that state; the scheduler resumes it.
//
// Awaiting a fresh child runs it at once from await_suspend. A child that
// ends without waiting returns there and the parent goes on without
// suspending, so a loop over such children never deepens the stack. A child
// that does wait hands control back to its parent from final_suspend
// (symmetric transfer) when it ends later.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace eng {

namespace detail {
// Defined with the scheduler; each returns whether the coroutine suspends.
bool waitNextFrame(SequenceState* state, co::coroutine_handle<> frame);
bool waitEndOfFrame(SequenceState* state, co::coroutine_handle<> frame);
bool waitSeconds(SequenceState* state, co::coroutine_handle<> frame, double seconds);
bool waitUntil(SequenceState* state, co::coroutine_handle<> frame, std::function<bool()> predicate);
bool waitHandle(SequenceState* state, co::coroutine_handle<> frame,
                const std::shared_ptr<SequenceState>& target);
bool handleRunning(const std::shared_ptr<SequenceState>& target);
void setCurrentFrame(SequenceState* state, co::coroutine_handle<> frame);

// The awaiter of a simple wait: suspends through one of the functions above.
template <class Wait>
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(co::coroutine_handle<Promise> frame) {
        return suspendOn(frame.promise().state, frame, std::move(wait));
    }
    void await_resume() const noexcept {}

    static bool suspendOn(SequenceState* s, co::coroutine_handle<> f, NextFrameWait) { return waitNextFrame(s, f); }
    static bool suspendOn(SequenceState* s, co::coroutine_handle<> f, EndOfFrameWait) { return waitEndOfFrame(s, f); }
    static bool suspendOn(SequenceState* s, co::coroutine_handle<> f, SecondsWait w) {
        return waitSeconds(s, f, w.seconds);
    }
    static bool suspendOn(SequenceState* s, co::coroutine_handle<> f, UntilWait w) {
        return waitUntil(s, f, std::move(w.predicate));
    }
};
}  // namespace detail

struct Sequence::promise_type {
    SequenceState* state = nullptr;          // set when started or awaited
    co::coroutine_handle<> continuation;     // the awaiting parent, if any
    bool runningInline = false;              // inside the parent's await_suspend
    std::exception_ptr error;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        co::coroutine_handle<> await_suspend(Handle self) noexcept {
            promise_type& p = self.promise();
            if (p.continuation && !p.runningInline) {
                detail::setCurrentFrame(p.state, p.continuation);
                return p.continuation;
            }
            return co::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Only the engine's waits, sequences and handles can be awaited.
    detail::WaitAwaiter<NextFrameWait> await_transform(NextFrameWait w) { return {w}; }
    detail::WaitAwaiter<EndOfFrameWait> await_transform(EndOfFrameWait w) { return {w}; }
    detail::WaitAwaiter<SecondsWait> await_transform(SecondsWait w) { return {w}; }
    detail::WaitAwaiter<UntilWait> await_transform(UntilWait w) { return {std::move(w)}; }
    Sequence::Awaiter await_transform(Sequence&& child);
    SequenceHandle::Awaiter await_transform(const SequenceHandle& handle);
};

struct Sequence::Awaiter {
    Sequence child;

    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Handle parent) {
        promise_type& cp = child.handle_.promise();
        cp.state = parent.promise().state;
        cp.continuation = parent;
        cp.runningInline = true;
        child.handle_.resume();
        cp.runningInline = false;
        return !child.handle_.done();   // ended at once: the parent goes on
    }
    void await_resume() {
        if (child.valid() && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
    }
};

struct SequenceHandle::Awaiter {
    std::shared_ptr<SequenceState> target;

    bool await_ready() const { return !detail::handleRunning(target); }
    bool await_suspend(Sequence::Handle frame) { return detail::waitHandle(frame.promise().state, frame, target); }
    void await_resume() const noexcept {}
};

inline Sequence::Awaiter Sequence::operator co_await() && { return Awaiter{std::move(*this)}; }
inline SequenceHandle::Awaiter SequenceHandle::operator co_await() const { return Awaiter{state_}; }
inline Sequence::Awaiter Sequence::promise_type::await_transform(Sequence&& child) {
    return std::move(child).operator co_await();
}
inline SequenceHandle::Awaiter Sequence::promise_type::await_transform(const SequenceHandle& handle) {
    return handle.operator co_await();
}

}  // namespace eng
