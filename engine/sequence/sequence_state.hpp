#pragma once
// Internal to engine/sequence: the state of one started sequence and the
// scheduler's core that resumes it. Not for use outside this folder.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/sequence.hpp"

namespace eng {

class SchedulerCore;

// Frame times are sums of float steps: a due time within this of the frame
// time counts as reached, so "2 s" at 60 frames per second is not a frame late.
constexpr double kTimeSlack = 1e-6;

struct SequenceState : std::enable_shared_from_this<SequenceState> {
    enum class Wait { None, NextFrame, Seconds, Until, EndOfFrame, Handle, Resume };

    SchedulerCore* scheduler = nullptr;
    const void* owner = nullptr;
    std::string name;
    Sequence::Handle root;                 // owned; destroying it destroys the chain
    co::coroutine_handle<> current;        // innermost suspended frame

    Wait wait = Wait::None;
    uint64_t waitSerial = 0;               // changes with every wait, so stale queue entries are skipped
    int64_t waitFrame = 0;                 // frame in which a next-frame wait was made
    uint64_t waitPhase = 0;                // end-of-frame phase count when endOfFrame was awaited
    double wakeTime = 0;
    std::function<bool()> predicate;

    // Sequences awaiting this one's handle, with the serial of that wait.
    std::vector<std::pair<std::weak_ptr<SequenceState>, uint64_t>> waiters;

    bool resuming = false;        // its code is running now
    bool stopRequested = false;   // stop() came while it ran; ended once it suspends
    bool ended = false;

    bool running() const { return !ended && !stopRequested; }
};

// What the awaiters and the public scheduler share.
class SchedulerCore {
public:
    SchedulerCore() = default;
    ~SchedulerCore();
    SchedulerCore(const SchedulerCore&) = delete;
    SchedulerCore& operator=(const SchedulerCore&) = delete;

    std::shared_ptr<SequenceState> start(const void* owner, std::string name, Sequence seq);
    void stopWhere(const std::function<bool(const SequenceState&)>& match);
    bool anyRunning(const std::function<bool(const SequenceState&)>& match) const;
    int runningCount() const;

    // Waits, called from the awaiters with the suspending frame.
    void waitNextFrame(SequenceState& s, co::coroutine_handle<> frame, SequenceState::Wait kind);
    void waitEndOfFrame(SequenceState& s, co::coroutine_handle<> frame);
    void waitHandle(SequenceState& s, co::coroutine_handle<> frame, SequenceState& target);

    void setTime(double t);
    double time() const { return time_; }
    int64_t frame() const { return frame_; }
    void resumeNextFrame();
    void resumeEndOfFrame();

private:
    struct Entry {
        std::shared_ptr<SequenceState> state;
        uint64_t serial;
    };

    void resume(SequenceState& s);
    void end(SequenceState& s, bool stopped);
    void fail(SequenceState& s, const std::exception_ptr& error);
    bool due(const SequenceState& s) const;
    void beginWait(SequenceState& s, co::coroutine_handle<> frame, SequenceState::Wait kind);
    void removeRunning(const SequenceState& s);

    std::vector<std::shared_ptr<SequenceState>> running_;   // in start order
    std::vector<Entry> nextQueue_;
    std::vector<Entry> endQueue_;
    // Scratch of the two resume phases, kept between frames (never nested).
    std::vector<Entry> nextBatch_;
    std::vector<Entry> nextKeep_;
    std::vector<Entry> endBatch_;
    double time_ = 0;
    int64_t frame_ = 0;
    bool nextPhaseRanThisFrame_ = false;
    uint64_t endPhases_ = 0;
};

}  // namespace eng
