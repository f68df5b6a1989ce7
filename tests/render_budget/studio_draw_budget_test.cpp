// The draw budget of the shipped studio with GL, state by state: every state
// a player sees (the intro, the studio at rest, the strip open, each
// close-up preset) draws in at most 40 calls and binds at most 20 textures a
// frame. Counts, not times, so they hold on every machine; a failure names
// the state and lists what its frame drew.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.hpp"
#include "engine/world/world.hpp"
#include "tests/support/studio_run.hpp"

namespace {

constexpr int kMaxDrawCalls = 40;
constexpr int kMaxTextureBinds = 20;

// Each step leads on from the one before; the item taps dress her in a
// free item of the category, which glides the camera to its layer's preset.
struct Step {
    const char* state;
    const char* script;
};
const Step kSteps[] = {
    {"intro", "frames 5\n"},
    {"studio at rest", "tap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 2\n"},
    {"strip open", "tap \"Category_4\"\nseconds 2\n"},
    {"bag close-up", "tap \"item0_0\"\nseconds 2.5\n"},
    {"hair close-up", "tap \"Category_6\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"top close-up", "tap \"Category_1\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"bottoms close-up", "tap \"Category_3\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"shoes close-up", "tap \"Category_5\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
    {"dress, full figure", "tap \"Category_0\"\nseconds 1.5\ntap \"item0_1\"\nseconds 2.5\n"},
};

std::string listed(const std::vector<std::string>& draws) {
    std::string out;
    for (const auto& d : draws) out += "\n  " + d;
    return out;
}

TEST(StudioDrawBudget, EveryStateKeepsTheBudget) {
    // The shipped screen's shape at a quarter of its pixels: the same draws, drawn sooner.
    testsupport::StudioRun run("gl", ATELIER_BUILT_CONTENT, 640, 360);
    if (!run.ok()) GTEST_SKIP() << "no offscreen GL: " << run.error();
    eng::Renderer& renderer = run.world().renderer();
    renderer.recordDraws(true);
    for (const Step& step : kSteps) {
        ASSERT_EQ(run.script(step.script), "") << step.state;
        const eng::RenderStats s = renderer.lastFrameStats();
        EXPECT_GT(s.drawCalls, 0) << step.state;
        EXPECT_TRUE(s.drawCalls <= kMaxDrawCalls && s.textureBinds <= kMaxTextureBinds)
            << step.state << ": " << s.drawCalls << " draw calls (at most " << kMaxDrawCalls << "), "
            << s.textureBinds << " texture binds (at most " << kMaxTextureBinds << "); the frame drew:"
            << listed(renderer.lastFrameDraws());
    }
}

}  // namespace
