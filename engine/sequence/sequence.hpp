#pragma once
// Timed sequences: coroutines that run in steps on the main thread.
//
//   eng::Sequence Fade(Foo* self, float s) {        // a sequence is any function
//       co_await eng::nextFrame();                    // returning eng::Sequence
//       co_await eng::seconds(s);
//       co_await Other(self);                         // runs inline; resumes here when it ends
//       co_await eng::until([&] { return self->done; });
//       co_await eng::endOfFrame();
//   }
//   component.startSequence("Fade", Fade(this, 2));  // runs to its first wait now
//
// Rules the scheduler keeps:
// - Starting a sequence runs it at once up to its first wait, inside the call.
// - nextFrame() and seconds() resume after the frame's updates, before the
//   after-updates, never in the frame in which they began to wait (a sequence
//   started during an update and waiting one frame goes on in the next frame);
//   endOfFrame() resumes after rendering, in the same frame. seconds(s)
//   resumes in the first such phase whose frame time is at least start + s.
//   until(p) goes on at once when p is already true, else p is checked once
//   per frame in that phase. (Details and stop rules: scheduler.hpp.)
// - Awaiting another sequence (a fresh one, or the handle of a started one)
//   resumes in the same frame, right when that sequence ends. A child that ends
//   at once does not grow the stack, however often it is awaited in a loop.
// - Pass what a sequence needs as parameters, never through lambda captures of
//   the sequence itself: captures dangle after the first suspension.
// - An exception escaping a sequence is logged ("Sequence <name> failed:
//   <what>") and ends that sequence only. An exception in an awaited fresh
//   child reaches the parent at its co_await, where it may be caught.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/sequence/coro.hpp"

namespace eng {

class SequenceScheduler;
struct SequenceState;   // shared between the coroutine, its handle and the scheduler

// The return type of every sequence function. Move-only; owns the coroutine
// until it is started or awaited.
class Sequence {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h);
    Sequence(Sequence&& other) noexcept;
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return handle_ != nullptr; }
    Handle release();

    // co_await on a fresh sequence: runs it as a child of the awaiting one.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    Handle handle_{};
};

// A started sequence. Copyable; empty when default-constructed.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<SequenceState> s) : state_(std::move(s)) {}
    bool running() const;
    const std::string& name() const;
    // co_await on a handle: wait until that sequence ends (at once if it already has).
    struct Awaiter;
    Awaiter operator co_await() const;
    const std::shared_ptr<SequenceState>& state() const { return state_; }

private:
    std::shared_ptr<SequenceState> state_;
};

// Waits. Each returns an awaitable for co_await inside a sequence.
struct NextFrameWait { };
struct EndOfFrameWait { };
struct SecondsWait { double seconds; };
struct UntilWait { std::function<bool()> predicate; };   // checked once per frame

inline NextFrameWait nextFrame() { return {}; }
inline EndOfFrameWait endOfFrame() { return {}; }
inline SecondsWait seconds(double s) { return {s}; }
// g++ 12 destroys a lambda written inside a co_await expression twice, so
// one that captures anything with a destructor (a shared_ptr, a string)
// must be named first and passed by name:
//   auto done = [request] { return request->done(); };
//   co_await eng::until(done);
// A temporary predicate is therefore refused unless it is trivially
// destructible (captures of pointers, references and numbers).
template <typename Predicate>
UntilWait until(Predicate&& predicate) {
    static_assert(std::is_lvalue_reference_v<Predicate> ||
                      std::is_trivially_destructible_v<std::remove_reference_t<Predicate>>,
                  "name a predicate that owns what it captures before co_await, and pass the name");
    return {std::function<bool()>(std::forward<Predicate>(predicate))};
}

}  // namespace eng

#include "engine/sequence/sequence_impl.hpp"   // promise and awaiter definitions
