// The strip's set-up, its offset range and the spring-back to it.
#include "engine/scene/game_object.hpp"
#include "tests/game/scroller/strip_fixture.hpp"

using striptest::Strip;
using striptest::StripOptions;

// The catalog has 100 items, but before the first fill NumberOfItem() reports the default
// sizeOfAllItems of 50. Tiles stand 1.05 apart: the measured size of 1 plus a gap of 0.05. They
// stay inactive until a fill shows them.
TEST_F(Strip, StartMeasuresTheTileAndBuildsAHiddenPool) {
    open();
    EXPECT_FLOAT_EQ(strip().sizeOfItem, 1.0f);
    EXPECT_FLOAT_EQ(strip().aspectRatio, 72.0f);   // 720 px / (2 × 5)
    EXPECT_EQ(strip().NumberOfItem(), 50);
    ASSERT_EQ(strip().rows().size(), 1u);
    const auto& pool = strip().rows()[0].listScrollItems;
    ASSERT_EQ(pool.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(pool[i]->name(), "item0_" + std::to_string(i));
        EXPECT_EQ(pool[i]->layer(), 8);
        EXPECT_EQ(pool[i]->parent(), object("Row0"));
        EXPECT_FALSE(pool[i]->activeSelf());
        EXPECT_NEAR(pool[i]->localPosition().x, 1.05f * i, 1e-4);
    }
    // The row stands 0.34 left of the main camera's right screen edge.
    EXPECT_NEAR(object("Row0")->position().x, 8.8888889f - 0.34f, 1e-4);
}

// One list and the range it must give. `columns` is what NumberOfItem() returns: it counts
// columns, not items, so 7 items in two rows give 4. A horizontal range grows upwards from 0, a
// vertical one downwards.
struct RangeCase {
    int rows;
    bool vertical;
    int items;
    int columns;
    float maxOffset;
};

class StripRange : public Strip, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(StripRange, ColumnsAndRangeFollowTheItemCount) {
    const RangeCase c = GetParam();
    StripOptions o;
    o.rows = c.rows;
    o.vertical = c.vertical;
    open(o);
    // Only the count is set here and no fill runs, so columns and maxOffset must follow from this
    // call alone.
    strip().setNumberOfItem(c.items);
    EXPECT_EQ(strip().NumberOfItem(), c.columns);
    EXPECT_FLOAT_EQ(strip().minOffsetValue(), 0.0f);
    EXPECT_NEAR(strip().maxOffset, c.maxOffset, 1e-4);
}

// A list shorter than the visible length puts maxOffset on the far side of 0: three items give
// 3.15 + 0.025 − 5.6 = −2.425, and one vertical item gives −1.05 − 0.025 + 2 = 0.925.
INSTANTIATE_TEST_SUITE_P(Cases, StripRange,
                         ::testing::Values(RangeCase{1, false, 50, 50, 46.925f},   // 1.05 × 50 + 0.025 − 5.6
                                           RangeCase{1, false, 3, 3, -2.425f},
                                           RangeCase{1, false, 0, 0, -5.575f},
                                           RangeCase{2, false, 7, 4, -1.375f},     // (7 + 1) / 2 columns
                                           RangeCase{2, false, 20, 10, 4.925f},
                                           RangeCase{1, true, 10, 10, -8.525f},    // −10.5 − 0.025 + 2 × 1
                                           RangeCase{1, true, 1, 1, 0.925f}));

struct SpringCase {
    int items;
    bool vertical;
    float start;
    float after;   // offset after one frame of `dt`
    bool springs;
    float dt = 1.0f / 60.0f;
};

class StripSpring : public Strip, public ::testing::WithParamInterface<SpringCase> {};

// A spring step covers 5 × dt of the distance to the bound, one twelfth at 60 Hz, and clears the
// force. Inside the range the force of 0.3 neither moves the offset nor decays, because no tap has
// freed the strip to glide.
TEST_P(StripSpring, OneFrameReturnsFiveTimesTheDistancePerSecond) {
    const SpringCase c = GetParam();
    StripOptions o;
    o.vertical = c.vertical;
    open(o);
    fill(c.items);
    setOffset(c.start);
    strip().force = 0.3f;
    frames(1, c.dt);
    EXPECT_NEAR(strip().offset(), c.after, 1e-5);
    EXPECT_EQ(strip().force, c.springs ? 0.0f : 0.3f);
}

// With three items both bounds are broken at −0.3, as it lies below 0 and above −2.425; the pull
// towards 0 wins there, which is what lets a short list come to rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripSpring,
    ::testing::Values(SpringCase{50, false, -0.5f, -0.5f + 0.5f / 12, true},
                      SpringCase{50, false, -0.5f, -0.5f + 0.5f * 5 * 0.1f, true, 0.1f},   // scales with frame time
                      SpringCase{50, false, 50.0f, 50.0f - 3.075f / 12, true},     // toward 46.925
                      SpringCase{50, false, 10.0f, 10.0f, false},
                      SpringCase{50, false, 0.0f, 0.0f, false},
                      SpringCase{3, false, 0.5f, 0.5f - 2.925f / 12, true},        // first toward maxOffset −2.425
                      SpringCase{3, false, -0.3f, -0.3f + 0.3f / 12, true},        // then back toward 0
                      SpringCase{10, true, 0.0005f, 0.0005f, false},               // within 0.001 of the start
                      SpringCase{10, true, 0.5f, 0.5f - 0.5f / 12, true},
                      SpringCase{10, true, -9.0f, -9.0f + 0.475f / 12, true}));    // toward −8.525

// The offset first heads for −2.425 and passes 0 on the way: 0.5, 0.256, 0.033, −0.172. From there
// each spring step leaves 11/12 of the distance to 0, so it approaches from below and never turns
// positive again.
TEST_F(Strip, AShortListSettlesAtItsStart) {
    open();
    fill(3);
    setOffset(0.5f);
    frames(600);
    EXPECT_LE(strip().offset(), 0.0f);
    EXPECT_GT(strip().offset(), -1e-3f);
}

// A row shorter than the strip's visible length moves half the shortfall
// along the scroll axis, so its tiles sit in the middle; the next longer
// fill puts it back where it started (horizontal and vertical alike).
TEST_F(Strip, AShortRowIsCentredAndALongOneStartsAtTheStart) {
    // Visible length: kVisibleLength across, the scroll camera's height (2) down.
    struct Case { bool vertical; int items; float visible; };
    for (const Case c : {Case{false, 3, HorizontalMultyScroll::kVisibleLength}, Case{true, 1, 2.0f}}) {
        StripOptions o;
        o.vertical = c.vertical;
        open(o);
        const eng::Vec3 start = object("Row0")->localPosition();
        fill(c.items);
        // For three horizontal items this is 5.6 − 3.15 − 0.025 = 2.425, so the row moves 1.2125
        // to the right. One vertical item leaves 0.925 and moves the row 0.4625 down, hence the
        // sign change on y.
        const float shortfall = c.visible - c.items * strip().step() - 0.5f * 0.05f;
        const eng::Vec3 moved = object("Row0")->localPosition() - start;
        EXPECT_NEAR(c.vertical ? -moved.y : moved.x, shortfall / 2, 1e-4) << (c.vertical ? "vertical" : "horizontal");
        EXPECT_NEAR(c.vertical ? moved.x : moved.y, 0, 1e-6);
        fill(40);
        // The comparison is exact, so the row has to return to its stored start without any
        // rounding left over from centring.
        EXPECT_EQ(object("Row0")->localPosition(), start) << (c.vertical ? "vertical" : "horizontal");
    }
}

TEST_F(Strip, SetScrollStartsAtTheFirstItemAndShowsOnlyTheList) {
    open();
    fill(40);
    glide(0.5f, 24);
    ASSERT_GT(strip().currentIndexValue(), 5);
    // No frame runs between this call and the checks, so offset, index and count must be reset by
    // the call itself. The glide before it has recycled tiles, so the fill must also give slots 0
    // to 2 their first items and places back.
    strip().startSetScroll(3);
    EXPECT_EQ(strip().offset(), 0.0f);
    EXPECT_EQ(strip().currentIndexValue(), 0);
    EXPECT_EQ(strip().NumberOfItem(), 3);
    fill(3);
    for (int s = 0; s < 30; ++s) EXPECT_EQ(tileObject(0, s)->activeSelf(), s < 3) << s;
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(tile(0, s)->Index(), s);
        EXPECT_NEAR(tileObject(0, s)->localPosition().x, 1.05f * s, 1e-5);
    }
}
