// Heap allocations of the frames that move the item strip (a drag, then the
// glide after the release) stay under a small fixed bound, the same with 10
// items in each category as with 1,000 (tiles are recycled, nothing is made
// per item).
#include <gtest/gtest.h>

#include <algorithm>

#include "counting_new.hpp"
#include "engine/input/input_state.hpp"
#include "engine/world/world.hpp"
#include "tests/support/studio_run.hpp"
#include "tests/support/scaled_content.hpp"

namespace alloctest {
namespace {

constexpr int64_t kFrameBound = 8;   // allocations in any one moving frame

struct Moving {
    int64_t worst = 0;   // the most allocations of one frame
    int worstFrame = 0;
    int64_t total = 0;
};

// Opens the strip, then drags it from its second tile 360 px to the left over 9 frames, releases
// and lets it glide and settle for 90 frames, counting each frame.
Moving countMovingFrames(testsupport::StudioRun& run) {
    const std::string opened = run.script(
        "frames 5\ntap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 1\n"
        "tap \"Category_4\"\nseconds 2\n");
    EXPECT_EQ(opened, "");
    eng::InputState& input = run.world().input();
    Moving m;
    auto frame = [&](int index) {
        CountingScope scope;
        run.frames(1);
        const int64_t n = scope.counts().allocations;
        m.total += n;
        if (n > m.worst) m.worst = n, m.worstFrame = index;
    };
    input.setPointer({602, 99});
    input.pressButton(0);
    run.frames(1);
    for (int i = 1; i <= 9; ++i) {
        input.setPointer({602.0f - 40.0f * static_cast<float>(i), 99});
        frame(i);
    }
    // The strip followed the finger (past its end, for a short one).
    EXPECT_EQ(run.script("expect game.HorizontalMultyScroll.offset > 0.5\n"), "");
    input.releaseButton(0);
    for (int i = 10; i < 100; ++i) frame(i);
    return m;
}

class ScrollingStrip : public ::testing::TestWithParam<int> {};

TEST_P(ScrollingStrip, MovingFramesStayUnderAFixedBound) {
    testsupport::ScaledContent content(ATELIER_BUILT_CONTENT, GetParam(), testsupport::Spread::EachCategory);
    testsupport::StudioRun run("null", content.dir().string());
    ASSERT_TRUE(run.ok()) << run.error();
    const Moving m = countMovingFrames(run);
    EXPECT_LE(m.worst, kFrameBound) << GetParam() << " catalog items: frame " << m.worstFrame << " of the drag and glide allocated "
                                    << m.worst << " times (" << m.total << " in all 99 frames)";
}

INSTANTIATE_TEST_SUITE_P(CatalogSizes, ScrollingStrip, ::testing::Values(10, 1000));

}  // namespace
}  // namespace alloctest
