/*
 * Owns the running sequences and moves each between its waits. A sequence runs inside resume()
 * until it waits, which files an entry in the next-frame queue, the end-of-frame queue or the
 * target's waiter list; the matching phase, or the target's end, takes it up again. Each entry
 * carries the waitSerial of its wait, and any resume, new wait or end raises that number, so stale
 * entries are skipped rather than searched for and removed.
 */
#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/sequence/sequence_state.hpp"

namespace eng {
namespace {

std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

SchedulerCore::~SchedulerCore() {
    // Take everything out first: frame destructors may call back in.
    auto running = std::move(running_);
    running_.clear();
    nextQueue_.clear();
    endQueue_.clear();
    for (auto& s : running) {
        // Marked before the frame is destroyed, so that end() or resume() reached from a
        // destructor returns at once.
        s->ended = true;
        s->waiters.clear();
        if (auto root = std::exchange(s->root, {})) root.destroy();
        // Handles may outlive the scheduler; their state must not keep a pointer to it.
        s->scheduler = nullptr;
    }
}

std::shared_ptr<SequenceState> SchedulerCore::start(const void* owner, std::string name, Sequence seq) {
    if (!seq.valid()) return nullptr;
    auto s = std::make_shared<SequenceState>();
    s->scheduler = this;
    s->owner = owner;
    s->name = std::move(name);
    s->root = seq.release();
    s->root.promise().state = s.get();
    s->current = s->root;
    // Listed before its first run, so its own code can already find or stop it by owner and name.
    running_.push_back(s);
    resume(*s);
    return s;
}

void SchedulerCore::resume(SequenceState& s) {
    // The resuming flag also blocks re-entry: a coroutine that is executing must not be resumed
    // again.
    if (s.ended || s.resuming || !s.current) return;
    // The code about to run may drop the other references to s, which is still used afterwards.
    auto keep = s.shared_from_this();
    s.wait = SequenceState::Wait::None;
    ++s.waitSerial;
    s.resuming = true;
    s.current.resume();
    s.resuming = false;
    // Tested before stopRequested: a sequence that was asked to stop but ran to its end counts as
    // finished, so its waiters resume at once.
    if (s.root.done()) {
        if (auto error = s.root.promise().error) return fail(s, error);
        return end(s, false);
    }
    if (s.stopRequested) end(s, true);
}

void SchedulerCore::fail(SequenceState& s, const std::exception_ptr& error) {
    Log::error("Sequence " + s.name + " failed: " + describe(error));
    end(s, false);
}

void SchedulerCore::end(SequenceState& s, bool stopped) {
    if (s.ended) return;
    if (s.resuming) {   // stopped from inside its own code: ends at its next wait
        s.stopRequested = true;
        return;
    }
    auto keep = s.shared_from_this();
    s.ended = true;
    ++s.waitSerial;
    removeRunning(s);
    // Destroyed only after s is marked ended and unlisted, so code run by the frame's destructors
    // no longer finds it in running_.
    if (auto root = std::exchange(s.root, {})) root.destroy();
    s.current = {};
    s.predicate = nullptr;
    // A finished sequence wakes its waiters now; a stopped one in the next next-frame phase.
    auto waiters = std::move(s.waiters);
    for (auto& [weak, serial] : waiters) {
        auto w = weak.lock();
        // Skips a waiter that is gone, has ended or has since moved on to another wait.
        if (!w || w->ended || w->waitSerial != serial || w->wait != SequenceState::Wait::Handle) continue;
        if (stopped) {
            w->wait = SequenceState::Wait::Resume;
            // The serial is left as it is, so the entry matches. Wait::Resume makes due() accept
            // it without a frame test.
            nextQueue_.push_back({w, w->waitSerial});
        } else {
            resume(*w);
        }
    }
}

void SchedulerCore::removeRunning(const SequenceState& s) {
    auto it = std::find_if(running_.begin(), running_.end(), [&](auto& p) { return p.get() == &s; });
    if (it != running_.end()) running_.erase(it);
}

void SchedulerCore::stopWhere(const std::function<bool(const SequenceState&)>& match) {
    // Matches are gathered first because end() erases from running_ and may resume waiters that
    // start more sequences.
    std::vector<std::shared_ptr<SequenceState>> hit;
    for (auto& s : running_)
        if (!s->ended && match(*s)) hit.push_back(s);
    for (auto& s : hit) end(*s, true);
}

bool SchedulerCore::anyRunning(const std::function<bool(const SequenceState&)>& match) const {
    return std::any_of(running_.begin(), running_.end(), [&](auto& s) { return s->running() && match(*s); });
}

int SchedulerCore::runningCount() const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [](auto& s) { return s->running(); }));
}

void SchedulerCore::beginWait(SequenceState& s, co::coroutine_handle<> frame, SequenceState::Wait kind) {
    s.current = frame;
    s.wait = kind;
    ++s.waitSerial;
}

void SchedulerCore::waitNextFrame(SequenceState& s, co::coroutine_handle<> frame, SequenceState::Wait kind) {
    beginWait(s, frame, kind);
    s.waitFrame = frame_;
    nextQueue_.push_back({s.shared_from_this(), s.waitSerial});
}

void SchedulerCore::waitEndOfFrame(SequenceState& s, co::coroutine_handle<> frame) {
    beginWait(s, frame, SequenceState::Wait::EndOfFrame);
    s.waitPhase = endPhases_;
    endQueue_.push_back({s.shared_from_this(), s.waitSerial});
}

void SchedulerCore::waitHandle(SequenceState& s, co::coroutine_handle<> frame, SequenceState& target) {
    beginWait(s, frame, SequenceState::Wait::Handle);
    // Held weakly, so waiting on a target does not keep the waiting sequence alive.
    target.waiters.emplace_back(s.weak_from_this(), s.waitSerial);
}

void SchedulerCore::setTime(double t) {
    time_ = t;
    ++frame_;
    nextPhaseRanThisFrame_ = false;
}

bool SchedulerCore::due(const SequenceState& s) const {
    using W = SequenceState::Wait;
    if (s.wait == W::Resume) return true;
    // A wait made in frame 5 is first considered in frame 6, even for zero seconds.
    if (frame_ <= s.waitFrame) return false;   // never in the frame the wait was made
    if (s.wait == W::Seconds) return time_ + kTimeSlack >= s.wakeTime;
    if (s.wait == W::Until) return s.predicate();
    return true;
}

void SchedulerCore::resumeNextFrame() {
    // If setTime() made this frame 5, the first phase runs as 5; a second phase without setTime()
    // becomes 6, so waits made in 5 can come due.
    if (nextPhaseRanThisFrame_) ++frame_;   // a frame without setTime
    nextPhaseRanThisFrame_ = true;
    // The batch and the kept entries live in members, so a frame's waits
    // reuse their storage instead of allocating.
    nextBatch_.swap(nextQueue_);
    nextQueue_.clear();
    nextKeep_.clear();
    for (auto& e : nextBatch_) {
        SequenceState& s = *e.state;
        if (s.ended || s.waitSerial != e.serial) continue;
        bool ready = false;
        try {
            ready = due(s);
        } catch (...) {
            // A throwing predicate fails only its own sequence; the rest of the batch goes on.
            fail(s, std::current_exception());
            continue;
        }
        if (ready) {
            s.predicate = nullptr;
            resume(s);
        } else {
            nextKeep_.push_back(std::move(e));
        }
    }
    nextBatch_.clear();
    // Waits made during this phase come after the ones still pending.
    nextKeep_.insert(nextKeep_.end(), std::make_move_iterator(nextQueue_.begin()),
                     std::make_move_iterator(nextQueue_.end()));
    nextQueue_.swap(nextKeep_);
    nextKeep_.clear();
}

void SchedulerCore::resumeEndOfFrame() {
    // Waits are stamped with the count of phases begun so far. One made before phase 3 holds 2 and
    // resumes in it; one made during phase 3 holds 3 and goes to the emptied endQueue_ for phase
    // 4.
    const uint64_t phase = ++endPhases_;
    endBatch_.swap(endQueue_);
    endQueue_.clear();
    for (auto& e : endBatch_) {
        SequenceState& s = *e.state;
        if (s.ended || s.waitSerial != e.serial || s.waitPhase >= phase) continue;
        resume(s);
    }
    endBatch_.clear();
}

}  // namespace eng
