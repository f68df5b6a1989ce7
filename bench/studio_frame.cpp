// One idle frame of the shipped studio (null renderer: game logic,
// animation, sequences) with catalogs of 10, 1,000 and 100,000 items, to
// show the frame does not grow with the catalog. The time per frame is the
// benchmark's, with the heap allocations a frame (counted by the tests'
// replaced operator new); the instructions per frame come from callgrind through
// bench/idle_instructions.sh, which runs this program as
//   bench_studio_frame --idle-frames=N --items=K
// (K catalog items, 600 frames to settle, then N frames, then exit).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/world/world.hpp"
#include "tests/frame_alloc/counting_new.hpp"
#include "tests/support/scaled_content.hpp"
#include "tests/support/studio_run.hpp"

namespace {

constexpr int kSettleFrames = 600;   // the intro played, the camera at rest

std::string contentDir() {
    const char* dir = std::getenv("ATELIER_CONTENT");
    return dir ? dir : ATELIER_BUILT_CONTENT;
}

void BM_StudioIdleFrame(benchmark::State& state) {
    testsupport::ScaledContent content(contentDir(), static_cast<int>(state.range(0)));
    testsupport::StudioRun run("null", content.dir().string());
    if (!run.ok()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    run.frames(kSettleFrames);
    int64_t allocations = 0;
    for (auto _ : state) {
        alloctest::CountingScope counting;
        run.world().step(1.0f / 60.0f);
        allocations += counting.counts().allocations;
    }
    state.counters["catalog_items"] = static_cast<double>(state.range(0));
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StudioIdleFrame)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The callgrind mode: returns -1 when the arguments do not ask for it.
int idleFrames(int argc, char** argv) {
    long frames = -1, items = -1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--idle-frames=", 14) == 0) frames = std::atol(argv[i] + 14);
        if (std::strncmp(argv[i], "--items=", 8) == 0) items = std::atol(argv[i] + 8);
    }
    if (frames < 0 || items < 0) return -1;
    testsupport::ScaledContent content(contentDir(), static_cast<int>(items));
    testsupport::StudioRun run("null", content.dir().string());
    if (!run.ok()) return 1;
    run.frames(kSettleFrames + static_cast<int>(frames));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const int r = idleFrames(argc, argv); r >= 0) return r;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
