// The draw budget of the shipped studio with GL, state by state: every state
// a player sees (the intro, the studio at rest, the strip open, each
// close-up preset, the looks panel with saved looks and its closet) draws
// in at most 40 calls and binds at most 20 textures a frame. Counts, not
// times, so they hold on every machine; a failure names the state and lists
// what its frame drew.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/renderer.hpp"
#include "engine/world/world.hpp"
#include "tests/support/studio_run.hpp"
#include "tests/support/studio_states.hpp"

namespace {

constexpr int kMaxDrawCalls = 40;
constexpr int kMaxTextureBinds = 20;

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
    for (const testsupport::StudioState& step : testsupport::kStudioStates) {
        ASSERT_EQ(run.script(step.script), "") << step.name;
        const eng::RenderStats s = renderer.lastFrameStats();
        EXPECT_GT(s.drawCalls, 0) << step.name;
        EXPECT_TRUE(s.drawCalls <= kMaxDrawCalls && s.textureBinds <= kMaxTextureBinds)
            << step.name << ": " << s.drawCalls << " draw calls (at most " << kMaxDrawCalls << "), "
            << s.textureBinds << " texture binds (at most " << kMaxTextureBinds << "); the frame drew:"
            << listed(renderer.lastFrameDraws());
    }
}

}  // namespace
