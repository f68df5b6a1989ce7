// Heap allocations of the shipped studio's frames at rest, in process, on
// the headless world the `atelier` executable builds (null renderer, and
// offscreen GL where a context can be made; the driver's own threads are
// not counted).
#include <gtest/gtest.h>

#include "counting_new.hpp"
#include "tests/support/studio_run.hpp"

namespace alloctest {
namespace {

constexpr int kSettleFrames = 600;   // the intro played, the saved outfit on, the camera at rest
constexpr int kCountedFrames = 300;

class IdleStudio : public ::testing::TestWithParam<const char*> {};

TEST_P(IdleStudio, FramesAtRestAllocateNothing) {
    testsupport::StudioRun run(GetParam(), ATELIER_BUILT_CONTENT);
    if (!run.ok() && GetParam() == std::string("gl")) GTEST_SKIP() << "no offscreen GL: " << run.error();
    ASSERT_TRUE(run.ok()) << run.error();
    run.frames(kSettleFrames);
    CountingScope scope;
    run.frames(kCountedFrames);
    const Counts c = scope.counts();
    EXPECT_EQ(c.allocations, 0) << c.bytes << " bytes in " << kCountedFrames << " idle frames ("
                                << static_cast<double>(c.allocations) / kCountedFrames << " allocations a frame)";
}

INSTANTIATE_TEST_SUITE_P(Renderers, IdleStudio, ::testing::Values("null", "gl"));

}  // namespace
}  // namespace alloctest
