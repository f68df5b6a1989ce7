// Text fitting on the real glyphs: a one-word label, a two-word label that
// breaks, and a long Arabic share text, each fitted from character size 0.01
// into its box (every step re-measures the laid-out text).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/box_collider.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "engine/world/world.hpp"
#include "game/localisation/text_mesh_extensions.hpp"

namespace {

struct Bench {
    Bench() {
        eng::Platform p;
        p.textMeasurer = eng::makeTextMeasurer(eng::FontLibrary::createDefault());
        world = std::make_unique<eng::World>(eng::WorldOptions{}, std::move(p));
        eng::GameObject& o = world->scene().create("label");
        text = &o.addComponent<eng::TextMesh>();
        o.addComponent<eng::BoxCollider>().size = eng::Vec3(0.8f, 0.4f, 0.01f);
    }
    std::unique_ptr<eng::World> world;
    eng::TextMesh* text = nullptr;
};

void fit(benchmark::State& state, const std::string& label) {
    Bench b;
    for (auto _ : state) {
        b.text->text = label;
        b.text->style.characterSize = 0.01f;
        TextMeshExtensions::AdjustFontSize(*b.text, true, true);
        benchmark::DoNotOptimize(b.text->style.characterSize);
    }
}

void BM_FitOneWord(benchmark::State& state) { fit(state, "Collect"); }
void BM_FitTwoWords(benchmark::State& state) { fit(state, "Great items"); }
void BM_FitArabicSentence(benchmark::State& state) {
    fit(state, eng::shapeRightToLeft("انظروا إلى الأزياء الرائعة التي ترتديها عارضتي! كيف ستنسقون إطلالتها؟"));
}

}  // namespace

BENCHMARK(BM_FitOneWord);
BENCHMARK(BM_FitTwoWords);
BENCHMARK(BM_FitArabicSentence);
BENCHMARK_MAIN();
