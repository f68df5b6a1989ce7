// One frame with 1,000 objects and 100 running sequences: the Scene's and the
// scheduler's phases alone in the world's frame order, and the whole
// World::step on its test backends (input, host messages, animation
// sampling, the null renderer).
#include <benchmark/benchmark.h>

#include "engine/scene/frame_runner.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sequence/scheduler.hpp"
#include "engine/world/world.hpp"

namespace {

// A behaviour with a little per-frame work on its transform.
class Spinner : public eng::ComponentOf<Spinner> {
public:
    static constexpr auto kTypeName = "Spinner";
    void update() override { angle_ += 1.0f; }
    void lateUpdate() override { gameObject().setLocalEulerAngles({0, angle_, 0}); }

private:
    float angle_ = 0;
};

// Sequences that keep waiting: most for the next frame, some for the end of the frame or for time.
eng::Sequence Pulse(eng::GameObject* target, int kind) {
    for (;;) {
        if (kind == 0) co_await eng::nextFrame();
        else if (kind == 1) co_await eng::endOfFrame();
        else co_await eng::seconds(0.05);
        target->setLocalScale(target->localScale() * 1.0f);
    }
}

struct Layer {
    eng::SequenceScheduler scheduler;
    eng::Scene scene;
    eng::FrameRunner runner{scene, scheduler};

    // 100 roots with 9 children each; every object has a Spinner; 100 sequences.
    explicit Layer(int objects = 1000, int sequences = 100) {
        scene.context().provide(&scheduler);
        std::vector<eng::GameObject*> all;
        for (int r = 0; static_cast<int>(all.size()) < objects; ++r) {
            eng::GameObject& root = scene.create("Root" + std::to_string(r));
            all.push_back(&root);
            for (int c = 0; c < 9 && static_cast<int>(all.size()) < objects; ++c)
                all.push_back(&scene.create("Child" + std::to_string(c), &root));
        }
        for (auto* o : all) o->addComponent<Spinner>();
        for (int i = 0; i < sequences; ++i) {
            auto& owner = *all[static_cast<size_t>(i * 10) % all.size()]->getComponent<Spinner>();
            owner.startSequence("Pulse", Pulse(&owner.gameObject(), i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 0));
        }
        step();   // awake and start outside the measured frames
    }

    void step() { runner.step(1.0f / 60.0f); }
};

void BM_FrameStep(benchmark::State& state) {
    Layer layer;
    for (auto _ : state) layer.step();
    state.counters["sequences"] = layer.scheduler.runningCount();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The same frame with 10 objects instantiated and 10 destroyed in it, so the
// phases' component order is rebuilt every frame.
void BM_FrameStepWithChurn(benchmark::State& state) {
    Layer layer;
    eng::Scene prefabs;
    eng::GameObject& prefab = prefabs.create("Prefab");
    prefab.addComponent<Spinner>();
    std::vector<eng::GameObject*> spawned;
    for (auto _ : state) {
        for (auto* o : spawned) layer.scene.destroy(o);
        spawned.clear();
        for (int i = 0; i < 10; ++i) spawned.push_back(&layer.scene.instantiate(prefab));
        layer.step();
    }
}
BENCHMARK(BM_FrameStepWithChurn)->Unit(benchmark::kMicrosecond);

// The same 1,000 objects and 100 sequences in a world, stepped by World::step.
void BM_WorldStep(benchmark::State& state) {
    eng::World world({}, {});
    std::vector<eng::GameObject*> all;
    for (int r = 0; all.size() < 1000; ++r) {
        eng::GameObject& root = world.scene().create("Root" + std::to_string(r));
        all.push_back(&root);
        for (int c = 0; c < 9 && all.size() < 1000; ++c)
            all.push_back(&world.scene().create("Child" + std::to_string(c), &root));
    }
    for (auto* o : all) o->addComponent<Spinner>();
    for (int i = 0; i < 100; ++i) {
        auto& owner = *all[static_cast<size_t>(i * 10)]->getComponent<Spinner>();
        owner.startSequence("Pulse", Pulse(&owner.gameObject(), i % 10 == 0 ? 1 : i % 10 == 1 ? 2 : 0));
    }
    world.step(1.0f / 60.0f);   // awake and start outside the measured frames
    for (auto _ : state) world.step(1.0f / 60.0f);
    state.counters["sequences"] = world.sequences().runningCount();
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
