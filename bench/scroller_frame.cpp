// One frame of the item strip in a world while it glides a column a frame,
// for categories of 10, 40, 1,000 and 100,000 items: the pool of 30 tiles is
// moved and re-numbered one column at a time, so the cost must not grow
// with the item count. A list shorter than the pool (10) never re-numbers a
// tile, so its frame is cheaper; from 40 items on every frame re-numbers one
// tile and costs the same. Also the refill of the strip for a new category
// (at most one pool of tiles, so 10 items refill fewer tiles than the rest).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/catalog/parser.hpp"
#include "game/game.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/scroller/scroller_components.hpp"

namespace {

const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 }, { "type": "Input" } ] },
  { "name": "ScrollRig", "position": [8.5488889, 0, -10], "children": [
    { "name": "scroll_Camera", "components": [
      { "type": "Camera", "orthographic": true, "orthographicSize": 1, "depth": 1, "cullingMask": 256 },
      { "type": "HorizontalMultyScroll", "prefabItem": "Templates/Tile", "listScrollsGameObject": [ "Row0" ] } ] } ] },
  { "name": "Row0" },
  { "name": "Templates", "active": false, "children": [
    { "name": "Tile", "components": [ { "type": "MeshRenderer" }, { "type": "BoxCollider", "size": [1, 1, 0.1] },
                                      { "type": "QuadItem" } ],
      "children": [ { "name": "Cena", "components": [ { "type": "TextMesh" } ] },
                    { "name": "Cena spustena", "components": [ { "type": "TextMesh" } ] },
                    { "name": "BUY", "components": [ { "type": "MeshRenderer", "enabled": false } ],
                      "children": [ { "name": "Text", "components": [ { "type": "TextMesh" } ] } ] },
                    { "name": "coins buy" }, { "name": "Kartica pokloni_1" } ] } ] } ] })";

struct StripWorld {
    std::filesystem::path content;
    std::unique_ptr<eng::World> world;
    HorizontalMultyScroll* strip = nullptr;
    float direction = 1;

    explicit StripWorld(int items) {
        eng::Log::setEcho(false);
        content = std::filesystem::temp_directory_path() / ("atelier_bench_strip_" + std::to_string(::getpid()));
        std::filesystem::create_directories(content / "ThumbMaterial");
        std::ofstream(content / "ThumbMaterial" / "t.mat.json") << R"({ "shader": "Unlit" })";
        Game::registerWithWorlds();
        eng::WorldOptions options;
        options.contentDir = content;
        options.saveDir = content;
        world = std::make_unique<eng::World>(options, eng::Platform{});
        setUpScroller(*world);
        Category category;
        for (int i = 0; i < items; ++i) {
            auto item = std::make_shared<struct_Item>();
            item->thumbnail = "t.png";
            item->price = 100 + i % 50;
            item->isFree = i % 3 == 0;
            category.listItems.push_back(std::move(item));
        }
        Parser::listCategories = {std::move(category)};
        Parser::currentCategory = 0;
        eng::loadSceneText(kScene, "bench.json", world->scene(), world->componentTypes());
        world->step(1 / 60.0f);
        strip = world->scene().findByPath("ScrollRig/scroll_Camera")->getComponent<HorizontalMultyScroll>();
        refill(items);
        // A tap on the first tile leaves the strip free to glide.
        world->input().setPointer({640, 360});
        world->input().pressButton(0);
        world->step(1 / 60.0f);
        world->input().releaseButton(0);
        world->step(1 / 60.0f);
    }
    ~StripWorld() {
        world.reset();
        std::filesystem::remove_all(content);
    }

    void refill(int items) {
        strip->startSetScroll(items);
        while (strip->isSequenceRunning("setScroll")) world->step(1 / 60.0f);
    }

    // One column a frame, turning at the ends of the range.
    void glideFrame() {
        if (strip->offset() > strip->maxOffset - 2) direction = -1;
        if (strip->offset() < 2) direction = 1;
        strip->force = -direction * strip->step() / strip->forcePower;
        world->step(1 / 60.0f);
    }
};

void BM_StripGlideFrame(benchmark::State& state) {
    StripWorld s(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i) s.glideFrame();
    for (auto _ : state) s.glideFrame();
    state.counters["column"] = s.strip->currentIndexValue();
}
BENCHMARK(BM_StripGlideFrame)->Arg(10)->Arg(40)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StripRefill(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    StripWorld s(items);
    for (auto _ : state) s.refill(items);
}
BENCHMARK(BM_StripRefill)->Arg(10)->Arg(40)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
