// Recycling the pool at column boundaries, with one row and with two.
#include <set>

#include "engine/scene/game_object.hpp"
#include "tests/game/scroller/strip_fixture.hpp"

using striptest::Strip;
using striptest::StripOptions;

namespace {

// Every shown tile of `row` sits at its item's column, and slot s holds an
// item whose column is congruent to s; the shown columns are `from` … `to`.
void expectPoolCovers(const Scroll& row, int rows, int from, int to, int items) {
    std::set<int> columns;
    const int pool = static_cast<int>(row.listScrollItems.size());
    for (int s = 0; s < pool; ++s) {
        eng::GameObject* t = row.listScrollItems[s];
        if (!t->activeSelf()) continue;
        const int index = t->getComponent<QuadItem>()->Index();
        ASSERT_LT(index, items) << t->name();
        ASSERT_EQ((index - row.rowNumber()) % rows, 0) << t->name();
        const int column = (index - row.rowNumber()) / rows;
        EXPECT_EQ(column % pool, s) << t->name();
        EXPECT_NEAR(t->localPosition().x, 1.05f * column, 1e-3) << t->name();
        columns.insert(column);
    }
    ASSERT_FALSE(columns.empty()) << "no tile of row " << row.rowNumber() << " is shown";
    EXPECT_EQ(*columns.begin(), from);
    EXPECT_EQ(*columns.rbegin(), to);
}

}  // namespace

TEST_F(Strip, TheFirstForwardChangeRenumbersTheLastSlotThenMovesTheFirst) {
    open();
    fill(100);
    glide(1.05f * 2 + 0.01f, 1);   // column 2 in one frame
    EXPECT_EQ(strip().currentIndexValue(), 1);
    EXPECT_EQ(tile(0, 29)->Index(), 29);
    EXPECT_NEAR(tileObject(0, 29)->localPosition().x, 1.05f * 29, 1e-4);
    EXPECT_EQ(tile(0, 0)->Index(), 0);
    glide(0.001f, 1);
    EXPECT_EQ(strip().currentIndexValue(), 2);
    EXPECT_EQ(tile(0, 0)->Index(), 30);
    EXPECT_NEAR(tileObject(0, 0)->localPosition().x, 1.05f * 30, 1e-4);
    EXPECT_EQ(tile(0, 0)->item()->name, "item30");
}

struct WalkCase {
    float perFrame;
    int frames;
    int column;   // the column where the walk ends
    int index;    // currentIndex there (columns 0 and 1 leave it at 0)
};

class StripWalk : public Strip, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(StripWalk, ThePoolHoldsThirtyConsecutiveItemsFromOneColumnBehind) {
    const WalkCase c = GetParam();
    open();
    fill(100);
    glide(c.perFrame, c.frames);
    glide(0.001f, 40);   // let recycling catch up, one column a frame
    ASSERT_EQ(strip().columnAt(strip().offset()), c.column);
    const int k = strip().currentIndexValue();
    ASSERT_EQ(k, c.index);
    const int from = k >= 1 ? k - 1 : 0;
    expectPoolCovers(strip().rows()[0], 1, from, std::min(from + 29, 99), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripWalk,
                         ::testing::Values(WalkCase{0.5f, 2, 0, 0},       // offset 1.0: column 0
                                           WalkCase{0.53f, 2, 1, 0},      // 1.06: column 1, nothing moved yet
                                           WalkCase{0.3f, 30, 8, 8},      // 9.0
                                           WalkCase{0.35f, 60, 20, 20},   // 21.0: on a column boundary
                                           WalkCase{1.0f, 66, 62, 62}));  // 66.0, near the end of 100

TEST_F(Strip, WalkingBackRestoresTheStartOfTheList) {
    open();
    fill(100);
    glide(0.35f, 60);
    glide(0.001f, 40);
    glide(-0.35f, 60);
    EXPECT_LE(strip().currentIndexValue(), 1);
    expectPoolCovers(strip().rows()[0], 1, 0, 29, 100);
    for (int s = 0; s < 30; ++s) EXPECT_TRUE(tileObject(0, s)->activeSelf()) << s;
}

TEST_F(Strip, AFlingCatchesUpOneColumnAFrame) {
    open();
    fill(100);
    glide(10.5f, 1);   // ten columns at once
    EXPECT_EQ(strip().currentIndexValue(), 1);
    glide(0.001f, 4);
    EXPECT_EQ(strip().currentIndexValue(), 5);
}

TEST_F(Strip, NeverAnIndexPastTheList) {
    open();
    fill(31);
    glide(0.5f, 200);   // to the end of the range and against it
    for (int s = 0; s < 30; ++s) EXPECT_LT(tile(0, s)->Index(), 31) << s;
    EXPECT_EQ(tile(0, 0)->Index(), 30);
    EXPECT_EQ(tile(0, 1)->Index(), 1);
}

TEST_F(Strip, AListShorterThanThePoolNeverRecycles) {
    open();
    fill(3);
    glide(0.5f, 30);
    for (int s = 0; s < 30; ++s) EXPECT_EQ(tileObject(0, s)->activeSelf(), s < 3) << s;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(tile(0, s)->Index(), s);
    EXPECT_LE(strip().currentIndexValue(), 1);
}

// Two rows, pool 7: item index = row + 2 × column.
TEST_F(Strip, TwoRowsNumberItemsDownTheColumns) {
    StripOptions o;
    o.rows = 2;
    o.pool = 7;
    open(o, 19);
    fill(19);   // ten columns; the last holds item 18 only
    EXPECT_EQ(strip().NumberOfItem(), 10);
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(tileObject(1, s)->name(), "item1_" + std::to_string(s));
        EXPECT_EQ(tile(0, s)->Index(), 2 * s);
        EXPECT_EQ(tile(1, s)->Index(), 1 + 2 * s);
    }
    EXPECT_NEAR(object("Row1")->localPosition().x, object("Row0")->localPosition().x, 1e-6);
    EXPECT_NEAR(object("Row1")->position().y, -1.2f, 1e-6);
    press(screenOf("item1_1"));
    release(screenOf("item1_1"));
    EXPECT_EQ(taps, std::vector<int>{3});

    glide(0.36f, 12);   // offset 4.32: column 4, the pool holds columns 3 to 9
    glide(0.001f, 10);
    ASSERT_EQ(strip().currentIndexValue(), 4);
    expectPoolCovers(strip().rows()[0], 2, 3, 9, 19);
    // Row 1 has no item 19, so its tile of column 9 hides.
    expectPoolCovers(strip().rows()[1], 2, 3, 8, 19);
    EXPECT_EQ(tile(0, 9 % 7)->Index(), 18);
    EXPECT_FALSE(tileObject(1, 9 % 7)->activeSelf());

    glide(-0.36f, 12);   // back to the start: column 2 returns to slot 2 and shows again
    EXPECT_LE(strip().currentIndexValue(), 1);
    expectPoolCovers(strip().rows()[1], 2, 0, 6, 19);
    EXPECT_TRUE(tileObject(1, 2)->activeSelf());
}

TEST_F(Strip, AVerticalStripRunsDownwardsAndScalesItsGlideWithFrameTime) {
    StripOptions o;
    o.vertical = true;
    open(o);
    fill(40);
    for (int s = 0; s < 3; ++s) EXPECT_NEAR(tileObject(0, s)->localPosition().y, -1.05f * s, 1e-5);
    freeToGlide();
    strip().force = 0.06f;   // 0.06 × 15 × dt
    frames(1, 0.5f);
    EXPECT_NEAR(strip().offset(), -0.45f, 1e-5);
    frames(1, 0.25f);
    EXPECT_NEAR(strip().offset(), -0.45f - 0.06f * 0.92f * 15 * 0.25f, 1e-5);
    glide(0.35f, 60);
    glide(0.001f, 40);
    const int k = strip().currentIndexValue();
    ASSERT_EQ(k, strip().columnAt(strip().offset()));
    EXPECT_EQ(k, 20);
    for (int s = 0; s < 30; ++s) {
        const int index = tile(0, s)->Index();
        EXPECT_EQ(index % 30, s);
        EXPECT_NEAR(tileObject(0, s)->localPosition().y, -1.05f * index, 1e-3);
    }
}
