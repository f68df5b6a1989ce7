/*
 * Holds the owning wrapper of a coroutine frame and the functions that turn a wait into a
 * scheduler entry. A Sequence destroys its frame unless release() hands it over, as the
 * scheduler's start does. Each wait function returns true once the wait is registered, and false
 * when the sequence should go on without waiting.
 */
#include "engine/sequence/sequence.hpp"

#include "engine/core/log.hpp"
#include "engine/sequence/sequence_state.hpp"

namespace eng {

Sequence::Sequence(Handle h) : handle_(h) {}
// The source is left empty, so just one Sequence destroys the frame.
Sequence::Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

// The caller must destroy the returned frame; this object no longer will.
Sequence::Handle Sequence::release() { return std::exchange(handle_, {}); }

bool SequenceHandle::running() const { return state_ && state_->running(); }

const std::string& SequenceHandle::name() const {
    // Static because a reference is returned, which must stay valid for a handle without a state.
    static const std::string none;
    return state_ ? state_->name : none;
}

namespace detail {
namespace {

// A wait outside a started sequence has no scheduler to come back from: it is skipped.
SchedulerCore* schedulerOf(SequenceState* state) {
    if (state && state->scheduler) return state->scheduler;
    Log::error("Sequence wait outside a started sequence; not waiting");
    return nullptr;
}

}  // namespace

bool waitNextFrame(SequenceState* state, co::coroutine_handle<> frame) {
    auto* core = schedulerOf(state);
    if (!core) return false;
    core->waitNextFrame(*state, frame, SequenceState::Wait::NextFrame);
    return true;
}

bool waitEndOfFrame(SequenceState* state, co::coroutine_handle<> frame) {
    auto* core = schedulerOf(state);
    if (!core) return false;
    core->waitEndOfFrame(*state, frame);
    return true;
}

bool waitSeconds(SequenceState* state, co::coroutine_handle<> frame, double seconds) {
    auto* core = schedulerOf(state);
    if (!core) return false;
    core->waitNextFrame(*state, frame, SequenceState::Wait::Seconds);
    // Can be set after queueing, since the queue is only examined in a later phase. At time 4, a
    // wait of 1.5 gives a wakeTime of 5.5.
    state->wakeTime = core->time() + seconds;
    return true;
}

bool waitUntil(SequenceState* state, co::coroutine_handle<> frame, std::function<bool()> predicate) {
    // Tested before the scheduler is looked up, so a condition that already holds logs nothing
    // even outside a started sequence.
    if (!predicate || predicate()) return false;   // already true: no wait
    auto* core = schedulerOf(state);
    if (!core) return false;
    core->waitNextFrame(*state, frame, SequenceState::Wait::Until);
    state->predicate = std::move(predicate);
    return true;
}

bool waitHandle(SequenceState* state, co::coroutine_handle<> frame, const std::shared_ptr<SequenceState>& target) {
    // A null or ended target would never wake anyone, so the caller goes on at once.
    if (!handleRunning(target)) return false;
    // Only its own end could wake such a wait, and it cannot reach that end while waiting.
    if (target.get() == state) {
        Log::error("Sequence " + state->name + " awaits itself; not waiting");
        return false;
    }
    auto* core = schedulerOf(state);
    if (!core) return false;
    core->waitHandle(*state, frame, *target);
    return true;
}

bool handleRunning(const std::shared_ptr<SequenceState>& target) { return target && target->running(); }

void setCurrentFrame(SequenceState* state, co::coroutine_handle<> frame) {
    // Chooses the frame that the scheduler's next resume() enters; without a state there is
    // nothing to record.
    if (state) state->current = frame;
}

}  // namespace detail
}  // namespace eng
