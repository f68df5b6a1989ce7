// Frame time of the GL renderer at 1280×720, headless (SDL's offscreen
// driver), with the frame's draw calls, texture binds and triangles as
// counters: a studio-like scene built here, and the game's own scene from the
// built content folder (ATELIER_CONTENT, or ../content next to this
// program). Each iteration renders one frame and waits for it to finish (one
// pixel is read back).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "bench/gl_game_world.hpp"
#include "tests/support/studio_states.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/runner.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/world/world.hpp"

namespace {

using eng::Color;
using eng::Vec3;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kUiLayer = 5;

eng::TexturePtr checker(int n, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool on = ((x / 8) + (y / 8)) % 2 == 0;
            px.insert(px.end(), {static_cast<uint8_t>(on ? r : 255), static_cast<uint8_t>(on ? g : 255),
                                 static_cast<uint8_t>(on ? b : 255), 255});
        }
    return std::make_shared<eng::Texture>("checker", n, n, std::move(px));
}

// A UV sphere: 2 × rings × segments triangles.
eng::MeshPtr sphere(float radius, int rings, int segments) {
    auto m = std::make_shared<eng::Mesh>();
    const float pi = 3.14159265f;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            const float v = static_cast<float>(r) / static_cast<float>(rings);
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 n(std::sin(v * pi) * std::cos(u * 2 * pi), std::cos(v * pi), std::sin(v * pi) * std::sin(u * 2 * pi));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(u, v);
        }
    std::vector<uint32_t> idx;
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    m->submeshes.push_back(std::move(idx));
    m->computeBounds();
    return m;
}

eng::MeshPtr quad() {
    auto m = std::make_shared<eng::Mesh>();
    m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->submeshes = {{0, 1, 2, 0, 2, 3}};
    m->computeBounds();
    return m;
}

struct Bench {
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<eng::Renderer> renderer;
    eng::Scene scene;
};

void buildStudio(eng::Scene& scene) {
    auto& cam = scene.create("Main Camera");
    cam.setPosition(Vec3(0, 1.2f, -5));
    auto& c = cam.addComponent<eng::Camera>();
    c.fieldOfView = 35;
    c.cullingMask = ~(1u << kUiLayer);
    // The model: four lit bodies, ~20k triangles, two fabrics with a decal.
    auto fabric = std::make_shared<eng::Material>("fabric", "Lit");
    fabric->setMainTexture(checker(64, 230, 90, 120));
    fabric->mainTextureScale = eng::Vec2(4, 4);
    fabric->setTexture("_DecalTex", checker(32, 20, 40, 200));
    auto skin = std::make_shared<eng::Material>("skin", "Lit");
    skin->setColor(Color{0.96f, 0.8f, 0.69f, 1});
    const Vec3 at[4] = {{0, 1.75f, 0}, {0, 1.0f, 0}, {-0.35f, 0.4f, 0}, {0.35f, 0.4f, 0}};
    for (int i = 0; i < 4; ++i) {
        auto& o = scene.create("Body" + std::to_string(i));
        o.setPosition(at[i]);
        auto& r = o.addComponent<eng::MeshRenderer>();
        r.mesh = sphere(i == 0 ? 0.22f : 0.35f, 50, 50);
        r.setSharedMaterial(i % 2 ? fabric : skin);
    }
    auto& ui = scene.create("UI Camera");
    ui.setPosition(Vec3(0, 0, -10));
    auto& uc = ui.addComponent<eng::Camera>();
    uc.orthographic = true;
    uc.orthographicSize = 1;
    uc.depth = 1;
    uc.clearFlags = eng::ClearFlags::DepthOnly;
    uc.cullingMask = 1u << kUiLayer;
    // A strip of 60 item tiles sharing one thumbnail atlas material, and their price labels.
    auto tileMat = std::make_shared<eng::Material>("tiles", "UnlitTransparent");
    tileMat->setMainTexture(checker(128, 90, 160, 230));
    auto mesh = quad();
    for (int i = 0; i < 60; ++i) {
        auto& o = scene.create("Tile" + std::to_string(i));
        o.setLayer(kUiLayer);
        o.setPosition(Vec3(-1.7f + 0.115f * static_cast<float>(i % 30), -0.9f + 0.14f * static_cast<float>(i / 30), 0));
        o.setLocalScale(Vec3(0.1f));
        auto& r = o.addComponent<eng::MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(tileMat);
    }
    for (int i = 0; i < 20; ++i) {
        auto& o = scene.create("Price" + std::to_string(i));
        o.setLayer(kUiLayer);
        o.setPosition(Vec3(-1.6f + 0.17f * static_cast<float>(i), -0.62f, 0));
        auto& t = o.addComponent<eng::TextMesh>();
        t.text = std::to_string(100 + 25 * i);
        t.style.characterSize = 0.05f;
    }
    auto& sparks = scene.create("Sparks");
    sparks.setLayer(kUiLayer);
    auto& p = sparks.addComponent<eng::ParticleEmitter>();
    p.startSize = 0.05f;
    p.emit(100);
    p.simulate(0.2f);
}

// One offscreen context for every benchmark of this program.
eng::SdlApp* context() {
    static std::unique_ptr<eng::SdlApp> app = [] {
        eng::useHeadlessDrivers();
        eng::SdlAppOptions o;
        o.headless = true;
        o.width = kWidth;
        o.height = kHeight;
        return eng::SdlApp::create(o);
    }();
    return app.get();
}

Bench& bench(int samples) {
    static std::unique_ptr<Bench> b[2];
    auto& slot = b[samples > 1 ? 1 : 0];
    if (slot) return *slot;
    slot = std::make_unique<Bench>();
    if (!context()) return *slot;
    eng::GlRendererOptions ro;
    ro.samples = samples;
    ro.fonts = eng::FontLibrary::createDefault();
    ro.copyToScreen = false;
    slot->renderer = eng::makeGlRenderer(ro);
    buildStudio(slot->scene);
    return *slot;
}

void renderStudio(benchmark::State& state) {
    Bench& b = bench(static_cast<int>(state.range(0)));
    if (!b.renderer) {
        state.SkipWithError("no offscreen GLES 3 context");
        return;
    }
    std::vector<uint8_t> px;
    for (auto _ : state) {
        b.renderer->render(b.scene, kWidth, kHeight);
        b.renderer->readPixels(0, 0, 1, 1, px);   // waits for the frame
    }
    const eng::RenderStats s = b.renderer->lastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["textureBinds"] = s.textureBinds;
    state.counters["triangles"] = s.triangles;
}

BENCHMARK(renderStudio)->Arg(0)->Arg(4)->ArgName("msaa")->Unit(benchmark::kMillisecond)->MinTime(2.0);

std::filesystem::path contentDir() {
    if (const char* dir = std::getenv("ATELIER_CONTENT")) return dir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path().parent_path() / "content";
}

// The game's scene after one simulated second (the opening screen over the
// dressing scene), rendered with the automatic MSAA choice.
void renderGameScene(benchmark::State& state) {
    const auto content = contentDir();
    if (!context() || !std::filesystem::exists(content / atelier::defaultScene())) {
        state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
        return;
    }
    auto game = makeGlGameWorld(content, std::filesystem::temp_directory_path() / "atelier_bench_render");
    eng::World& world = *game;
    for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
    std::vector<uint8_t> px;
    for (auto _ : state) {
        world.renderer().render(world.scene(), kWidth, kHeight);
        world.renderer().readPixels(0, 0, 1, 1, px);
    }
    const eng::RenderStats s = world.renderer().lastFrameStats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["textureBinds"] = s.textureBinds;
    state.counters["triangles"] = s.triangles;
}

BENCHMARK(renderGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The shipped studio walked through its states (tests/support/studio_states.hpp)
// in one world; each state's benchmark takes it on to that state, then
// renders its frame and the reference studio above in turn, so the ratio
// of the two comes from the same run (aim: at most 1.6), from the median
// frame of each side (mean_ratio: from their means).
// CPU time of the whole process (the software rasteriser's threads too), in ms.
double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

struct StateWalk {
    std::unique_ptr<eng::World> world;
    int reached = -1;   // index of the last state played
    std::filesystem::path save;   // removed at exit
    ~StateWalk() {
        world.reset();
        std::error_code ec;
        if (!save.empty()) std::filesystem::remove_all(save, ec);
    }
};

StateWalk& walk() {
    static StateWalk w;
    if (!w.world && context()) {
        // A save folder of this run's own: the saved looks' pictures need one to be written to.
        w.save = std::filesystem::temp_directory_path() / ("atelier_bench_states_" + std::to_string(getpid()));
        std::error_code ec;
        std::filesystem::remove_all(w.save, ec);
        std::filesystem::create_directories(w.save, ec);
        w.world = makeGlGameWorld(contentDir(), w.save);
    }
    return w;
}

void renderStudioState(benchmark::State& state, int index) {
    StateWalk& w = walk();
    Bench& reference = bench(0);
    if (!w.world || !reference.renderer) {
        state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
        return;
    }
    if (index < w.reached) {
        state.SkipWithError("the states run in order; run this one with those before it");
        return;
    }
    eng::RunnerSettings settings;
    std::ostringstream errors;
    settings.errors = &errors;
    eng::ScriptRunner runner(*w.world, settings);
    for (int i = w.reached + 1; i <= index; ++i)
        if (runner.runText(testsupport::kStudioStates[i].script) != eng::kExitOk) {
            state.SkipWithError(("the state could not be reached: " + runner.message()).c_str());
            return;
        }
    w.reached = index;
    eng::World& world = *w.world;
    std::vector<uint8_t> px;
    using Clock = std::chrono::steady_clock;
    // Per-frame times, kept so the ratio can use medians: a frame the
    // machine's other work stalled then sways neither side.
    std::vector<double> studioMs, refMs;
    studioMs.reserve(4096);
    refMs.reserve(4096);
    double studioCpu = 0, refCpu = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = processCpuMs();
        world.renderer().render(world.scene(), kWidth, kHeight);
        world.renderer().readPixels(0, 0, 1, 1, px);
        const auto t1 = Clock::now();
        const double c1 = processCpuMs();
        reference.renderer->render(reference.scene, kWidth, kHeight);
        reference.renderer->readPixels(0, 0, 1, 1, px);
        studioMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        refMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t1).count());
        studioCpu += c1 - c0;
        refCpu += processCpuMs() - c1;
    }
    const eng::RenderStats s = world.renderer().lastFrameStats();
    const double n = static_cast<double>(state.iterations());
    const double studioMean = mean(studioMs), refMean = mean(refMs);
    const double studioMedian = median(studioMs), refMedian = median(refMs);
    state.counters["studio_ms"] = studioMedian;
    state.counters["reference_ms"] = refMedian;
    state.counters["ratio"] = refMedian > 0 ? studioMedian / refMedian : 0;
    state.counters["mean_ratio"] = refMean > 0 ? studioMean / refMean : 0;
    // The rasteriser's threads' CPU time as well: less swayed by other work on the machine.
    state.counters["studio_cpu_ms"] = studioCpu / n;
    state.counters["reference_cpu_ms"] = refCpu / n;
    state.counters["cpu_ratio"] = refCpu > 0 ? studioCpu / refCpu : 0;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["textureBinds"] = s.textureBinds;
    state.counters["triangles"] = s.triangles;
}

}  // namespace

int main(int argc, char** argv) {
    int index = 0;
    for (const auto& st : testsupport::kStudioStates) {
        const int i = index++;
        benchmark::RegisterBenchmark((std::string("studioState/") + st.name).c_str(),
                                     [i](benchmark::State& s) { renderStudioState(s, i); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(1.0);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
