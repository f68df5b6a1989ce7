// Messages of the native service host ("OBJECT\nMETHOD\nARGUMENT") delivered
// to the running game. A frame costs more than most messages, so each input
// is delivered at once (as the world does between frames) and a frame runs
// after the first input and then every kInputsPerFrame, for what the
// messages started.
#include <memory>

#include "engine/platform/system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

constexpr int kInputsPerFrame = 8;

eng::World& game() {
    static std::unique_ptr<eng::World> world = [] {
        Game::registerWithWorlds();
        eng::Platform platform;
        platform.system = eng::makeTestSystem(4096);
        platform.prefs = std::make_unique<eng::Prefs>();
        eng::WorldOptions options;
        options.contentDir = ATELIER_FUZZ_CONTENT;
        options.saveDir = fuzz::scratch() / "save";
        std::filesystem::create_directories(options.saveDir);
        auto w = std::make_unique<eng::World>(options, std::move(platform));
        w->loadScene("Scene/Atelier.json");
        for (int i = 0; i < 120; ++i) w->step(1.0f / 60.0f);
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::World& world = game();
    fuzz::quietLog();
    const std::string_view in = fuzz::text(data, size);
    const size_t a = in.find('\n');
    const size_t b = a == std::string_view::npos ? a : in.find('\n', a + 1);
    if (b == std::string_view::npos) return 0;
    if (eng::GameObject* target = world.scene().find(in.substr(0, a)))
        target->sendMessage(in.substr(a + 1, b - a - 1), eng::Arg(std::string(in.substr(b + 1))));
    static int inputs = 0;
    if (inputs++ % kInputsPerFrame == 0) world.step(1.0f / 60.0f);
    return 0;
}
