/*
 * Runs one frame: the clock moves first, then the scene's and the scheduler's phases alternate,
 * with the optional stages hooked in between.
 */
#include "engine/scene/frame_runner.hpp"

#include "engine/scene/scene.hpp"
#include "engine/sequence/scheduler.hpp"

namespace eng {

void FrameRunner::step(float dt, FrameStages* stages) {
    time_.deltaTime = dt;
    time_.time += dt;
    scheduler_.setTime(time_.time);
    if (stages) stages->beginFrame(time_);
    scene_.awakePending();
    scene_.startPending();
    scene_.update();
    scheduler_.resumeNextFrame();
    scene_.lateUpdate();
    if (stages) stages->afterLateUpdate(time_);
    scheduler_.resumeEndOfFrame();
    scene_.flushDestroyed();
    if (stages) stages->endFrame(time_);
    // Raised last, so the stages of the first frame see frame 0.
    ++time_.frame;
}

}  // namespace eng
