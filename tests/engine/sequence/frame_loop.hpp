#pragma once
// A tiny stand-in for the world's frame loop: the scheduler's phases in the
// world's order, with marks written to a shared trace between them.
#include <functional>
#include <string>
#include <vector>

#include "engine/sequence/scheduler.hpp"

namespace eng::test {

struct FrameLoop {
    SequenceScheduler scheduler;
    std::vector<std::string> trace;
    double time = 0;
    int frame = 0;
    std::function<void()> onUpdate;   // runs in the update phase of every step

    void mark(const std::string& what) { trace.push_back(std::to_string(frame) + ":" + what); }

    void step(double dt = 0.1) {
        ++frame;
        time += dt;
        scheduler.setTime(time);
        mark("update");
        if (onUpdate) onUpdate();
        scheduler.resumeNextFrame();
        mark("late");
        scheduler.resumeEndOfFrame();
        mark("end");
    }
};

}  // namespace eng::test
