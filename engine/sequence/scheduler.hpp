#pragma once
// Resumes sequences and runs delayed calls. One per world; driven by the
// world's frame loop (see engine/world/world.hpp for the frame order).
#include <string>
#include <string_view>

#include "engine/sequence/sequence.hpp"

namespace eng {

class SequenceScheduler {
public:
    SequenceScheduler();
    ~SequenceScheduler();

    // Starts `seq` for `owner` under `name`; runs it at once to its first wait.
    SequenceHandle start(const void* owner, std::string name, Sequence seq);
    // Stops every running sequence of that name on that owner (and the children they await).
    void stop(const void* owner, std::string_view name);
    void stopAll(const void* owner);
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
    Impl* impl_;
};

}  // namespace eng
