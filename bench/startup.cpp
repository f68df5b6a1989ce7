// Start-up with the null renderer, to the end of the first frame, against a
// bare load of the same files: the files the start opens are noted (the
// fopen and open calls of this program, its libraries' included) and then
// loaded alone with the same libraries (pictures decoded with stb, models
// read by tinygltf, fonts opened by FreeType, XML parsed by pugixml, JSON by
// nlohmann-json, everything else read whole). The figure of interest is
// the ratio of the two times (aim: at most 1.3).
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <tiny_gltf.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>

#include "app/game_entry.hpp"
#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "engine/harness/headless.hpp"
#include "engine/resources/png.hpp"
#include "engine/world/world.hpp"

namespace {

std::filesystem::path contentDir() {
    if (const char* dir = std::getenv("ATELIER_CONTENT")) return dir;
    return ATELIER_BUILT_CONTENT;
}

// The files opened while noting is on (under the content folder only).
struct Opened {
    std::mutex lock;
    bool noting = false;
    std::string root;
    std::set<std::string> files;
    void note(const char* path) {
        if (!path) return;
        std::lock_guard<std::mutex> g(lock);
        if (noting && std::string_view(path).rfind(root, 0) == 0) files.insert(path);
    }
};
Opened& opened() {
    static Opened o;
    return o;
}

template <class Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// This program's own fopen and open: they note the path, then call libc's.
extern "C" {
FILE* fopen(const char* path, const char* mode) {
    opened().note(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
    opened().note(path);
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}
int open(const char* path, int flags, ...) {
    opened().note(path);
    va_list a;
    va_start(a, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    static auto real = next<int (*)(const char*, int, ...)>("open");
    return real(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
    opened().note(path);
    va_list a;
    va_start(a, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(a, mode_t) : 0;
    va_end(a);
    static auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(path, flags, mode);
}
}

namespace {

eng::HarnessOptions startOptions(const std::filesystem::path& save) {
    eng::HarnessOptions o;
    o.headless = true;
    o.render = "null";
    o.contentDir = contentDir().string();
    o.saveDir = save.string();
    o.now = "2026-03-02T10:00:00";
    o.online = false;
    o.cameras = 0;
    return o;
}

// What `atelier --headless` does up to the end of its first frame.
bool startToFirstFrame(const std::filesystem::path& save) {
    std::string error;
    eng::HeadlessWorld run = eng::makeHeadlessWorld(startOptions(save), error);
    if (!run.world) return false;
    atelier::registerGame(*run.world);
    if (run.world->loadScene(atelier::defaultScene()).empty()) return false;
    run.world->step(1.0f / 60.0f);
    return true;
}

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool endsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Loads one file alone with the library the game uses for its kind.
void bareLoad(const std::string& file, FT_Library fonts) {
    if (endsWith(file, ".ttf") || endsWith(file, ".otf") || endsWith(file, ".ttc")) {
        FT_Face face = nullptr;
        if (FT_New_Face(fonts, file.c_str(), 0, &face) == 0) FT_Done_Face(face);
        return;
    }
    if (endsWith(file, ".gltf") || endsWith(file, ".glb")) {
        tinygltf::TinyGLTF loader;
        tinygltf::Model model;
        std::string err, warn;
        if (endsWith(file, ".glb")) loader.LoadBinaryFromFile(&model, &err, &warn, file);
        else loader.LoadASCIIFromFile(&model, &err, &warn, file);
        benchmark::DoNotOptimize(model.meshes.size());
        return;
    }
    const std::string bytes = bytesOf(file);
    if (endsWith(file, ".png")) {
        benchmark::DoNotOptimize(eng::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), file));
    } else if (endsWith(file, ".xml")) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(bytes.data(), bytes.size()));
    } else if (endsWith(file, ".json")) {
        benchmark::DoNotOptimize(eng::Json::parse(bytes, nullptr, false).size());
    } else {
        benchmark::DoNotOptimize(bytes.size());
    }
}

const std::set<std::string>& filesOfAStart() {
    static const std::set<std::string> files = [] {
        const auto save = std::filesystem::temp_directory_path() / "atelier_bench_startup_list";
        std::filesystem::remove_all(save);
        startToFirstFrame(save);   // the first start writes the save folder; the second is noted
        opened().root = std::filesystem::weakly_canonical(contentDir()).string();
        {
            std::lock_guard<std::mutex> g(opened().lock);
            opened().noting = true;
        }
        startToFirstFrame(save);
        std::lock_guard<std::mutex> g(opened().lock);
        opened().noting = false;
        std::filesystem::remove_all(save);
        return opened().files;
    }();
    return files;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    eng::Log::setEcho(false);
    if (!std::filesystem::exists(contentDir() / atelier::defaultScene())) {
        state.SkipWithError("no built content (set ATELIER_CONTENT)");
        return;
    }
    // A player's usual start: the save folder is there from an earlier one
    // (a first start also writes it, with an fsync per file).
    const auto save = std::filesystem::temp_directory_path() / "atelier_bench_startup";
    std::filesystem::remove_all(save);
    startToFirstFrame(save);
    for (auto _ : state)
        if (!startToFirstFrame(save)) state.SkipWithError("the game did not start");
    std::filesystem::remove_all(save);
    state.counters["files"] = static_cast<double>(filesOfAStart().size());
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareLoadOfTheSameFiles(benchmark::State& state) {
    const auto& files = filesOfAStart();
    if (files.empty()) {
        state.SkipWithError("no files noted (no built content?)");
        return;
    }
    FT_Library fonts = nullptr;
    FT_Init_FreeType(&fonts);
    for (auto _ : state)
        for (const auto& f : files) bareLoad(f, fonts);
    FT_Done_FreeType(fonts);
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_BareLoadOfTheSameFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Both in turn, in the same iterations: the ratio start / bare load.
void BM_StartOverBareLoad(benchmark::State& state) {
    const auto& files = filesOfAStart();
    if (files.empty()) {
        state.SkipWithError("no files noted (no built content?)");
        return;
    }
    const auto save = std::filesystem::temp_directory_path() / "atelier_bench_startup";
    std::filesystem::remove_all(save);
    startToFirstFrame(save);
    FT_Library fonts = nullptr;
    FT_Init_FreeType(&fonts);
    using Clock = std::chrono::steady_clock;
    Clock::duration start{}, bare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        startToFirstFrame(save);
        const auto t1 = Clock::now();
        for (const auto& f : files) bareLoad(f, fonts);
        const auto t2 = Clock::now();
        start += t1 - t0;
        bare += t2 - t1;
    }
    FT_Done_FreeType(fonts);
    std::filesystem::remove_all(save);
    const double s = std::chrono::duration<double, std::milli>(start).count() / static_cast<double>(state.iterations());
    const double b = std::chrono::duration<double, std::milli>(bare).count() / static_cast<double>(state.iterations());
    state.counters["start_ms"] = s;
    state.counters["bare_ms"] = b;
    state.counters["ratio"] = b > 0 ? s / b : 0;
}
BENCHMARK(BM_StartOverBareLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
