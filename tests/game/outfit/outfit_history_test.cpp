// The outfit history: steps, undo, redo, a change after an undo, the bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/outfit/outfit_history.hpp"

namespace {

// An outfit told apart by the item on layer 1 (and, for a dress, layer 3).
OutfitState outfit(const std::string& top, const std::string& dress = "null") {
    OutfitState s;
    s.entries = {{"null", 0}, {top, 1}, {"item_0", 3}, {dress, 0}};
    // A dress switches the top and trousers layers off while their entries keep their item names,
    // so the layer flags have to be restored along with the entries.
    s.layers = {{"empty0", true}, {"top", dress == "null"}, {"trousers", dress == "null"}, {"dress", dress != "null"}};
    s.fileBytes = "null###0\n" + top + "###1\nitem_0###3\n" + dress + "###0\n";
    return s;
}

// A null state reads as "none", so a missing current outfit shows up as a failed comparison
// instead of a crash.
std::string topOf(const OutfitState* s) { return s ? s->entries[1].itemName : "none"; }

struct Case {
    const char* name;
    std::vector<std::string> ops;   // "+X" commit top X, "u" undo, "r" redo
    // steps counts the stored changes, including undone ones that can still be redone; position
    // counts those in effect. Two changes, two undos and a redo give 2 and 1.
    size_t steps, position;
    std::string current;
    bool canUndo, canRedo;
};

}  // namespace

TEST(OutfitHistory, StepsUndoRedoAndANewChange) {
    const std::vector<Case> cases = {
        {"nothing yet", {}, 0, 0, "item_0", false, false},
        {"one change", {"+item_1"}, 1, 1, "item_1", true, false},
        {"undo", {"+item_1", "u"}, 1, 0, "item_0", false, true},
        {"undo past the start", {"+item_1", "u", "u"}, 1, 0, "item_0", false, true},
        {"redo", {"+item_1", "+item_2", "u", "u", "r"}, 2, 1, "item_1", true, true},
        {"redo past the end", {"+item_1", "u", "r", "r"}, 1, 1, "item_1", true, false},
        {"a change after undo drops the redo steps", {"+item_1", "+item_2", "u", "u", "+item_5"}, 1, 1, "item_5", true, false},
    };
    for (const Case& c : cases) {
        OutfitHistory h;
        // The starting outfit is the base that undo returns to and is not counted as a step.
        h.reset(outfit("item_0"));
        for (const std::string& op : c.ops) {
            // A commit cuts off the steps after the position before adding its own: with two steps
            // and position 0, both go and the new one leaves 1 and 1. Undo and redo at either end
            // change nothing, so their results need no check here.
            if (op[0] == '+') h.commit(outfit(op.substr(1)));
            else if (op == "u") h.undo();
            else h.redo();
        }
        EXPECT_EQ(h.steps(), c.steps) << c.name;
        EXPECT_EQ(h.position(), c.position) << c.name;
        EXPECT_EQ(topOf(h.current()), c.current) << c.name;
        EXPECT_EQ(h.canUndo(), c.canUndo) << c.name;
        EXPECT_EQ(h.canRedo(), c.canRedo) << c.name;
    }
}

TEST(OutfitHistory, UndoGivesBackTheWholeOutfitAndItsFileBytes) {
    OutfitHistory h;
    h.reset(outfit("item_0"));
    // A dress taking off the top and the trousers is one step.
    h.commit(outfit("item_0", "item_1"));
    EXPECT_EQ(h.steps(), 1u);
    const OutfitState* back = h.undo();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->sameOutfit(outfit("item_0")));
    EXPECT_TRUE(back->layers[1].active && back->layers[2].active && !back->layers[3].active);
    EXPECT_EQ(back->fileBytes, outfit("item_0").fileBytes);
    // At the starting outfit there is nothing further back, so undo returns null instead of the
    // start again.
    EXPECT_EQ(h.undo(), nullptr);
}

TEST(OutfitHistory, KeepsAtMostAHundredStepsDroppingTheOldest) {
    OutfitHistory h;
    h.reset(outfit("item_0"));
    // Of 130 changes the last hundred stay. Dropping the first thirty moves the base forward, so
    // the oldest outfit still reachable is item_30, not item_0.
    for (int i = 1; i <= 130; ++i) h.commit(outfit("item_" + std::to_string(i)));
    EXPECT_EQ(h.steps(), OutfitHistory::kMaxSteps);
    EXPECT_EQ(h.position(), OutfitHistory::kMaxSteps);
    int undone = 0;
    const OutfitState* last = nullptr;
    while (const OutfitState* s = h.undo()) {
        // Keeps the last outfit that undo returned, as the final call returns null. The pointer is
        // read after that call, so a failed undo must leave the stored states in place.
        last = s;
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(topOf(last), "item_30");
}

// Without reset there is no outfit to go back to, so the commit is dropped instead of becoming the
// start.
TEST(OutfitHistory, ACommitBeforeTheStartIsIgnored) {
    OutfitHistory h;
    h.commit(outfit("item_1"));
    EXPECT_FALSE(h.started());
    EXPECT_EQ(h.steps(), 0u);
    EXPECT_EQ(h.current(), nullptr);
    EXPECT_EQ(h.undo(), nullptr);
}
