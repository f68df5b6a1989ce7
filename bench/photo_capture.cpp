// The photo capture against a bare PNG encode: on the game's scene rendered
// by offscreen GL at 1280×720, the frame in which the photo is taken reads
// the 720×720 square back out of the finished frame, makes it opaque and
// hands a copy to the background task that encodes it and writes it as a new
// photo file (captureFrame: the frame's share; captureToFile: until the file
// is written; readBackOnly and writeOnly time two parts alone); the bare
// encode turns the same pixels into PNG bytes with the same library and
// nothing else. The frame itself is rendered outside the timing (and waited
// for). Content: ATELIER_CONTENT, or ../content next to this program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/platform/sdl_app.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/font_measurer.hpp"
#include "engine/world/world.hpp"
#include "bench/gl_game_world.hpp"
#include "game/photo/capture_rect.hpp"
#include "game/photo/photo_capture.hpp"
#include "game/photo/photo_files.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

std::filesystem::path contentDir() {
    if (const char* dir = std::getenv("ATELIER_CONTENT")) return dir;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path().parent_path() / "content";
}

struct Studio {
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<eng::World> world;
    std::filesystem::path photos;
};

// The game's scene after two simulated seconds, once for the program.
Studio* studio() {
    static std::unique_ptr<Studio> s = [] {
        auto out = std::make_unique<Studio>();
        const auto content = contentDir();
        if (!std::filesystem::exists(content / atelier::defaultScene())) return out;
        eng::useHeadlessDrivers();
        eng::SdlAppOptions o;
        o.headless = true;
        o.width = kWidth;
        o.height = kHeight;
        out->app = eng::SdlApp::create(o);
        if (!out->app) return out;
        out->photos = std::filesystem::temp_directory_path() / "atelier_bench_photo";
        out->world = makeGlGameWorld(content, out->photos);
        for (int i = 0; i < 120; ++i) out->world->step(1.0f / 60);
        return out;
    }();
    return s->world ? s.get() : nullptr;
}

// Renders a frame and waits for it to finish.
void renderFrame(eng::World& world) {
    std::vector<uint8_t> px;
    world.renderer().render(world.scene(), kWidth, kHeight);
    world.renderer().readPixels(0, 0, 1, 1, px);
}

const PhotoCapture::Rect kSquare = PhotoCapture::captureRect(619, kHeight / 2.0f, kWidth, kHeight);

// The frame in which the photo is taken, as the game does it: the square
// read back and made opaque, and the task that encodes and writes it
// started. The task runs on outside the timing, and is waited for.
void captureFrame(benchmark::State& state) {
    Studio* s = studio();
    if (!s) return state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
    std::filesystem::remove_all(s->photos);
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renderFrame(*s->world);
        state.ResumeTiming();
        const eng::TexturePtr shot = PhotoCapture::readSquare(s->world->renderer(), kSquare);
        auto job = PhotoCapture::startSaving(*shot, s->photos.string(), count);
        state.PauseTiming();
        if (!job->result().ok) return state.SkipWithError(("the photo was not written: " + job->result().error).c_str());
        count = job->result().number;
        state.ResumeTiming();
    }
    std::filesystem::remove_all(s->photos);
}

// The whole capture, from the read-back until the file is written.
void captureToFile(benchmark::State& state) {
    Studio* s = studio();
    if (!s) return state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
    std::filesystem::remove_all(s->photos);
    int count = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        renderFrame(*s->world);
        state.ResumeTiming();
        const eng::TexturePtr shot = PhotoCapture::readSquare(s->world->renderer(), kSquare);
        auto job = PhotoCapture::startSaving(*shot, s->photos.string(), count);
        const PhotoCapture::Saved& saved = job->result();
        if (!saved.ok) return state.SkipWithError(("the photo was not written: " + saved.error).c_str());
        count = saved.number;
        bytes = saved.png.size();
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
    std::filesystem::remove_all(s->photos);
}

void bareEncode(benchmark::State& state) {
    Studio* s = studio();
    if (!s) return state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
    renderFrame(*s->world);
    const eng::TexturePtr shot = PhotoCapture::readSquare(s->world->renderer(), kSquare);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> png;
        PhotoCapture::encode(*shot, png);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["pngBytes"] = static_cast<double>(bytes);
}

// The parts of the capture on their own: the read-back of the square, and
// writing finished PNG bytes as a new photo file (temp file, fsync, link).
void readBackOnly(benchmark::State& state) {
    Studio* s = studio();
    if (!s) return state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
    for (auto _ : state) {
        state.PauseTiming();
        renderFrame(*s->world);
        state.ResumeTiming();
        benchmark::DoNotOptimize(PhotoCapture::readSquare(s->world->renderer(), kSquare));
    }
}

void writeOnly(benchmark::State& state) {
    Studio* s = studio();
    if (!s) return state.SkipWithError("no GL context or no built content (set ATELIER_CONTENT)");
    renderFrame(*s->world);
    std::vector<uint8_t> png;
    PhotoCapture::encode(*PhotoCapture::readSquare(s->world->renderer(), kSquare), png);
    std::filesystem::remove_all(s->photos);
    int count = 0;
    std::string error;
    for (auto _ : state)
        if (!PhotoFiles::save(s->photos.string(), count, png, error)) return state.SkipWithError(error.c_str());
    std::filesystem::remove_all(s->photos);
}

BENCHMARK(readBackOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(writeOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed count: each of these renders a frame outside the timing, and the
// frame's own share is too short for a minimum time to end soon.
BENCHMARK(captureFrame)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK(captureToFile)->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK(bareEncode)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
