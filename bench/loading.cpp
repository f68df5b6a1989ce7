// Loading at three sizes, to show it grows linearly: the catalog (items in
// categories), the preference store (keys) and the worn-items list (lines).
// Compare the time per element ("per_item" counters) across the sizes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"

namespace {

// Items are numbered across categories, 100 to each, and the inner bound cuts the last category
// short: 250 items would give C0 and C1 with 100 each and C2 with 50. Zero items give an empty
// Categories element.
std::string catalogOf(int items) {
    std::string xml = "<Categories>\n";
    const int perCategory = 100;
    for (int c = 0; c * perCategory < items; ++c) {
        xml += "  <category name=\"C" + std::to_string(c) + "\">\n";
        for (int i = c * perCategory; i < std::min(items, (c + 1) * perCategory); ++i)
            xml += "    <item name=\"Item" + std::to_string(i) +
                   "\" layerIndex=\"3\" texture=\"silk\" model=\"m\" material=\"m\" thumbnail=\"t\" isFree=\"true\" "
                   "price=\"5\" red=\"1\" green=\"0.5\" blue=\"0.2\" redDecal=\"0\" greenDecal=\"0\" blueDecal=\"0\" "
                   "scaleTiling=\"1\" dayNotification=\"0\"/>\n";
        xml += "  </category>\n";
    }
    return xml + "</Categories>\n";
}

// The invariant-rate flag scales the element count by the iterations and divides by the time;
// kInvert turns that into seconds per element. For example, 1000 items at 2 ms an iteration show
// as 2 microseconds. Call it after the timing loop, when state.iterations() has its full count.
void perItem(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["per_item"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

void BM_CatalogParse(benchmark::State& state) {
    eng::Log::setEcho(false);
    const std::string xml = catalogOf(static_cast<int>(state.range(0)));
    eng::Prefs prefs;
    Parser::bind(&prefs, std::filesystem::temp_directory_path());
    // Each pass resets and binds again before parsing, so both are part of the measured time.
    for (auto _ : state) {
        Parser::reset();
        Parser::bind(&prefs, std::filesystem::temp_directory_path());
        benchmark::DoNotOptimize(Parser::XmlCategories(xml));
    }
    // Runs while prefs, whose address was bound, is still alive.
    Parser::reset();
    perItem(state);
}
BENCHMARK(BM_CatalogParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrefsLoad(benchmark::State& state) {
    eng::Log::setEcho(false);
    // The process id keeps runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("atelier_bench_prefs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.json";
    {
        // The file is written before timing starts, and the block ends this store before the loop
        // opens the same file.
        eng::Prefs p(file);
        for (int64_t k = 0; k < state.range(0); ++k) p.setInt("key" + std::to_string(k), static_cast<int>(k));
        p.save();
    }
    for (auto _ : state) {
        // A new store per iteration makes each one load the file again; its destruction is timed
        // too.
        eng::Prefs p(file);
        benchmark::DoNotOptimize(p.hasKey("key0"));
    }
    std::filesystem::remove_all(dir);
    perItem(state);
}
BENCHMARK(BM_PrefsLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WornItemsRead(benchmark::State& state) {
    eng::Log::setEcho(false);
    std::string text;
    // Item 8 becomes the line "Item8###1", as 8 % 7 is 1. The text is built once, outside the
    // timing.
    for (int64_t i = 0; i < state.range(0); ++i) text += "Item" + std::to_string(i) + "###" + std::to_string(i % 7) + "\n";
    for (auto _ : state) benchmark::DoNotOptimize(Parser::readListItem(text));
    perItem(state);
}
BENCHMARK(BM_WornItemsRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
