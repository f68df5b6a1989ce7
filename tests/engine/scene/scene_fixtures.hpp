#pragma once
// Small components and a frame loop for the scene tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/frame_runner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sequence/scheduler.hpp"

namespace eng::test {

using Trace = std::vector<std::string>;

// Writes "<id> <event>" for every lifecycle call.
class Recorder : public ComponentOf<Recorder> {
public:
    static constexpr auto kTypeName = "Recorder";
    Recorder(Trace* trace, std::string id, int order = 0) : trace_(trace), id_(std::move(id)), order_(order) {}

    void awake() override { log("awake"); }
    void start() override { log("start"); }
    void update() override {
        log("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override { log("late"); }
    void onPause() override { log("pause"); }
    void onResume() override { log("resume"); }
    void onDestroy() override { log("destroy"); }
    int updateOrder() const override { return order_; }
    void remapObjects(const ObjectMap& copyOf) override { target = copyOf(target); }

    const MethodTable* methods() const override {
        static const MethodTable table = MethodTable::of<Recorder>()
                                             .add("SetValue", &Recorder::SetValue)
                                             .add("SetText", &Recorder::SetText)
                                             .add("Ping", &Recorder::Ping);
        return &table;
    }
    void SetValue(int v) { value = v; }
    void SetText(const std::string& t) { text = t; }
    void Ping() { log("ping"); }

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    void log(const std::string& what) { trace_->push_back(id_ + " " + what); }

    int value = 0;
    std::string text;
    GameObject* target = nullptr;
    std::function<void(Recorder&)> onUpdate;

private:
    Trace* trace_;
    std::string id_;
    int order_;
};

// A scene with a scheduler in its context, stepped by the frame runner the
// world uses (with no world stages).
struct SceneLoop {
    SequenceScheduler scheduler;   // declared first: outlives the scene
    Scene scene;
    FrameRunner runner{scene, scheduler};

    SceneLoop() { scene.context().provide(&scheduler); }

    void step(float dt = 0.1f) { runner.step(dt); }
    double time() const { return runner.time().time; }
};

}  // namespace eng::test
