#pragma once
// One frame of a scene, in the fixed order every runner uses (the world,
// the tests' fixtures, the benchmarks):
//   1. time: frame time advances by dt; sequences sample the time once for
//      the whole frame
//   2. stages.beginFrame: the world refreshes input, fetches camera pictures
//      and delivers host messages queued since the last frame
//   3. awake/start of components that are new or newly active
//   4. update() of every component, lowest updateOrder() first (the game's
//      input gate runs first)
//   5. sequences waiting for the next frame, for seconds or a condition, and
//      delayed calls
//   6. lateUpdate()
//   7. stages.afterLateUpdate: the world samples animations (clips, then
//      animators, with their events), simulates particles, delivers finished
//      asynchronous loads, advances audio and renders
//   8. sequences waiting for the end of the frame
//   9. objects destroyed during the frame are freed
//  10. stages.endFrame
// The stages belong to modules above the scene; a runner with none runs the
// scene's and the scheduler's phases alone.
#include <cstdint>

namespace eng {

class Scene;
class SequenceScheduler;

// Game time of a running scene.
struct FrameTime {
    int64_t frame = 0;        // frames completed
    double time = 0;          // game time of this frame: every dt so far, this frame's included
    float deltaTime = 0;      // this frame's dt
};

// The phases of the modules above the scene, hooked into the frame.
class FrameStages {
public:
    virtual ~FrameStages() = default;
    virtual void beginFrame(const FrameTime& time) { (void)time; }
    virtual void afterLateUpdate(const FrameTime& time) { (void)time; }
    virtual void endFrame(const FrameTime& time) { (void)time; }
};

class FrameRunner {
public:
    // Both must outlive the runner.
    FrameRunner(Scene& scene, SequenceScheduler& scheduler) : scene_(scene), scheduler_(scheduler) {}

    // Runs one frame (order above); `stages` may be null.
    void step(float dt, FrameStages* stages = nullptr);
    const FrameTime& time() const { return time_; }

private:
    Scene& scene_;
    SequenceScheduler& scheduler_;
    FrameTime time_;
};

}  // namespace eng
