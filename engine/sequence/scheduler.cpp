/*
 * Joins the coroutine core and the list of delayed calls behind one interface, hiding both from
 * the header. The two share the core's clock and frame number: invoke() stamps a call with them,
 * and resumeNextFrame() compares against them later. Owners are only compared as addresses here,
 * never dereferenced.
 */
#include "engine/sequence/scheduler.hpp"

#include "engine/sequence/delayed_calls.hpp"
#include "engine/sequence/sequence_state.hpp"

namespace eng {

struct SequenceScheduler::Impl {
    SchedulerCore core;
    DelayedCalls calls;
};

SequenceScheduler::SequenceScheduler() : impl_(std::make_unique<Impl>()) {}
SequenceScheduler::~SequenceScheduler() = default;

SequenceHandle SequenceScheduler::start(const void* owner, std::string name, Sequence seq) {
    // An invalid sequence gives a null state, and the handle then reports that it is not running.
    return SequenceHandle(impl_->core.start(owner, std::move(name), std::move(seq)));
}

void SequenceScheduler::stop(const void* owner, std::string_view name) {
    impl_->core.stopWhere([&](const SequenceState& s) { return s.owner == owner && s.name == name; });
}

void SequenceScheduler::stopAll(const void* owner) {
    impl_->core.stopWhere([&](const SequenceState& s) { return s.owner == owner; });
    impl_->calls.cancelAll(owner);
}

// Differs from stopAll() only in leaving the owner's delayed calls pending.
void SequenceScheduler::stopSequences(const void* owner) {
    impl_->core.stopWhere([&](const SequenceState& s) { return s.owner == owner; });
}

bool SequenceScheduler::isRunning(const void* owner, std::string_view name) const {
    return impl_->core.anyRunning([&](const SequenceState& s) { return s.owner == owner && s.name == name; });
}

int SequenceScheduler::runningCount() const { return impl_->core.runningCount(); }

void SequenceScheduler::invoke(const void* owner, std::string name, double seconds, std::function<void()> call) {
    // The due time is fixed now: at time 10, a delay of 2.5 gives 12.5. The frame number keeps the
    // call out of the current frame even when seconds is 0.
    impl_->calls.add(owner, std::move(name), impl_->core.time() + seconds, impl_->core.frame(), std::move(call));
}

void SequenceScheduler::cancelInvoke(const void* owner, std::string_view name) { impl_->calls.cancel(owner, name); }

bool SequenceScheduler::isInvoking(const void* owner, std::string_view name) const {
    return impl_->calls.pending(owner, name);
}

void SequenceScheduler::setTime(double frameTime) { impl_->core.setTime(frameTime); }
double SequenceScheduler::time() const { return impl_->core.time(); }

void SequenceScheduler::resumeNextFrame() {
    impl_->core.resumeNextFrame();
    // Runs after the sequences, so a call they cancel in this phase does not run. The frame is
    // read only now because the core may just have advanced it.
    impl_->calls.runDue(impl_->core.time(), impl_->core.frame());
}

void SequenceScheduler::resumeEndOfFrame() { impl_->core.resumeEndOfFrame(); }

}  // namespace eng
