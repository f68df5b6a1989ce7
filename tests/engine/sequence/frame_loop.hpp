#pragma once
// The frame runner the world uses, on a scene whose one object marks the
// update and late-update phases, so the scheduler's waits show up between
// marks in a shared trace.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/frame_runner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sequence/scheduler.hpp"

namespace eng::test {

struct FrameLoop : FrameStages {
    SequenceScheduler scheduler;   // declared first: outlives the scene
    Scene scene;
    FrameRunner runner{scene, scheduler};
    std::vector<std::string> trace;
    int frame = 0;
    std::function<void()> onUpdate;   // runs in the update phase of every step

    FrameLoop() {
        scene.context().provide(&scheduler);
        scene.create("Marker").addComponent<Marker>().loop = this;
    }

    void mark(const std::string& what) { trace.push_back(std::to_string(frame) + ":" + what); }

    void step(double dt = 0.1) {
        ++frame;
        runner.step(static_cast<float>(dt), this);
    }

private:
    struct Marker : ComponentOf<Marker> {
        static constexpr auto kTypeName = "Marker";
        FrameLoop* loop = nullptr;
        void update() override {
            loop->mark("update");
            if (loop->onUpdate) loop->onUpdate();
        }
        void lateUpdate() override { loop->mark("late"); }
    };
    void endFrame(const FrameTime&) override { mark("end"); }
};

}  // namespace eng::test
