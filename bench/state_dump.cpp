// The runner's state dump of the shipped studio at rest: the whole dump (as
// `dump FILE` and --dump write it, every object's screen point included),
// the dump an `expect` makes (no screen points, then the one its path reads)
// and one object's tap point (as `tap` finds it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/harness/dump_path.hpp"
#include "engine/harness/expect_dump.hpp"
#include "engine/harness/screen_point.hpp"
#include "engine/harness/state_dump.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "tests/support/studio_run.hpp"

namespace {

std::string contentDir() {
    const char* dir = std::getenv("ATELIER_CONTENT");
    return dir ? dir : ATELIER_BUILT_CONTENT;
}

// The studio with the strip of a category open, as most scenarios check it.
testsupport::StudioRun& studio() {
    static testsupport::StudioRun run("null", contentDir());
    static const std::string failed = run.ok() ? run.script(
        "frames 5\ntap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 1\n"
        "tap \"Category_2\"\nseconds 2\n") : run.error();
    if (!failed.empty()) std::fprintf(stderr, "bench_state_dump: the studio did not open: %s\n", failed.c_str());
    return run;
}

void BM_FullDump(benchmark::State& state) {
    auto& run = studio();
    size_t points = 0;
    for (auto _ : state) {
        const eng::Json dump = eng::stateDump(run.world());
        points = 0;
        for (const auto& o : dump["objects"]) points += o.contains("screenPoint");
        benchmark::DoNotOptimize(points);
    }
    state.counters["screen_points"] = static_cast<double>(points);
}
BENCHMARK(BM_FullDump)->Unit(benchmark::kMillisecond);

void BM_ExpectDump(benchmark::State& state) {
    auto& run = studio();
    std::string error;
    const auto path = eng::parseDumpPath("obj(\"Category_2\").screenPoint", error);
    for (auto _ : state) {
        eng::Json dump = eng::stateDump(run.world(), eng::DumpOptions{false, eng::dumpKeyReadBy(*path)});
        eng::addScreenPoints(run.world().scene(), eng::screenPointsReadBy(*path, dump), dump);
        benchmark::DoNotOptimize(eng::evaluatePath(*path, dump).found);
    }
}
BENCHMARK(BM_ExpectDump)->Unit(benchmark::kMillisecond);

void BM_TapPoint(benchmark::State& state) {
    auto& run = studio();
    const eng::GameObject* button = run.world().scene().find("Category_2");
    if (!button) return state.SkipWithError("no button Category_2 on screen");
    for (auto _ : state) benchmark::DoNotOptimize(eng::findScreenPoint(*button).issue);
}
BENCHMARK(BM_TapPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
