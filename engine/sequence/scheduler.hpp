#pragma once
// Resumes sequences and runs delayed calls. One per world; driven by the
// world's frame loop (see engine/world/world.hpp for the frame order).
//
// Frames: setTime() starts a frame (a next-frame phase with no setTime since
// the last one also counts as a new frame).
// - nextFrame(), seconds(s), until(p) and delayed calls are resumed in
//   resumeNextFrame() of a later frame than the one in which they waited:
//   a sequence started during update() that waits one frame goes on in the
//   next frame's next-frame phase. until(p) does not wait at all when p is
//   already true; otherwise p is checked once per frame.
// - endOfFrame() resumes in the next resumeEndOfFrame() that begins after the
//   wait (the same frame when awaited before it).
// - Within a phase, sequences resume in the order they began waiting; a
//   sequence that waits again during a phase is not resumed again in it.
// Stopping: stop(owner, name) ends every sequence of that name on that owner
// and the fresh sequences they await inline (one coroutine chain). A separately
// started sequence that they await by handle keeps running (it has its own
// name and owner). A sequence stopped while its own code runs ends at its next
// wait. A sequence awaiting the handle of a stopped sequence resumes in the
// next next-frame phase; one awaiting a sequence that finished (or failed)
// resumes at once, in that frame. Destroying the scheduler destroys every
// coroutine frame it holds without resuming it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/sequence/sequence.hpp"

namespace eng {

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;   // owns coroutine frames
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Starts `seq` for `owner` under `name`; runs it at once to its first wait.
    SequenceHandle start(const void* owner, std::string name, Sequence seq);
    // Stops every running sequence of that name on that owner (and the children they await).
    void stop(const void* owner, std::string_view name);
    // Every sequence and delayed call of that owner (used when it is destroyed).
    void stopAll(const void* owner);
    // Every sequence of that owner; its delayed calls stay.
    void stopSequences(const void* owner);
    bool isRunning(const void* owner, std::string_view name) const;
    int runningCount() const;

    // Delayed calls by name: `call` runs once, `seconds` from now, in the
    // next-frame phase; cancel drops pending calls of that name on that owner.
    void invoke(const void* owner, std::string name, double seconds, std::function<void()> call);
    void cancelInvoke(const void* owner, std::string_view name);
    bool isInvoking(const void* owner, std::string_view name) const;

    // Frame phases, called by the world.
    void setTime(double frameTime);     // sampled once per frame
    double time() const;
    void resumeNextFrame();             // nextFrame, seconds, until, delayed calls
    void resumeEndOfFrame();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
