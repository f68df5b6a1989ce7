/*
 * Checks how the list of worn items is kept as text, one "name###category" line per layer. The
 * position in the list is the layer, so a bad line has to become an empty "null" entry of category
 * 0 and not vanish. LoadListItem appends what it reads, fitListToLayers then brings the list to
 * the model's layer count, and AddListItem replaces one layer and saves the whole list to
 * DressedItem.txt in the bound folder.
 */
#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "game/catalog/parser.hpp"
#include "tests/game/game_test_support.hpp"

using gametest::countLogLines;

namespace {

class WornItems : public gametest::GameTest {
protected:
    // The fallback text tells an absent file from an empty one.
    std::string fileText() { return eng::readFile(saveDir / "DressedItem.txt").value_or("<missing>"); }
    // Flattens the entries into pairs so that a whole list can be compared at once, order
    // included.
    std::vector<std::pair<std::string, int>> entries() {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : Parser::listItemDressed) out.emplace_back(e.itemName, e.category);
        return out;
    }
};

}  // namespace

TEST_F(WornItems, WritesExactlyOneLinePerLayer) {
    Parser::listItemDressed = {{"null", 0}, {"item_4", 2}, {"item_0", 5}};
    ASSERT_TRUE(Parser::SaveListItem());
    EXPECT_EQ(fileText(), "null###0\nitem_4###2\nitem_0###5\n");
}

TEST_F(WornItems, LineEndsAndBlankLinesDoNotShiftLayers) {
    const std::vector<std::pair<std::string, int>> expected = {{"null", 0}, {"item_4", 2}, {"item_0", 5}};
    // All four forms must give the same three layers: Windows line ends, blank lines, no final
    // line end, spaces or a plus sign around the number, and a third field, which is ignored.
    const char* texts[] = {
        "null###0\nitem_4###2\nitem_0###5\n",
        "null###0\r\nitem_4###2\r\nitem_0###5\r\n",
        "null###0\n\n\nitem_4###2\n\r\nitem_0###5",
        "null### 0 \nitem_4###2###extra\nitem_0###+5\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Parser::listItemDressed.clear();
        eng::Log::clear();
        Parser::LoadListItem(text);
        EXPECT_EQ(entries(), expected);
        EXPECT_TRUE(eng::Log::lines().empty());
    }
}

TEST_F(WornItems, LoadingAppendsToTheList) {
    Parser::LoadListItem("null###0\n");
    // Loading does not clear the list, so a caller that wants to reload must empty it first or the
    // layers pile up.
    Parser::LoadListItem("item_1###1\n");
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, int>>{{"null", 0}, {"item_1", 1}}));
}

TEST_F(WornItems, DamagedLinesKeepTheirLayerAsAnEmptyOne) {
    Parser::LoadListItem("null###0\nitem_3\nitem_2###x\nitem_1###1\nitem_9###\nitem_0###5\n");
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, int>>{
                             {"null", 0}, {"null", 0}, {"null", 0}, {"item_1", 1}, {"null", 0}, {"item_0", 5}}));
    EXPECT_EQ(countLogLines("line 2 has no \"###\"; its layer starts empty"), 1);
    EXPECT_EQ(countLogLines("line 3: category \"x\" is not a number; its layer starts empty"), 1);
    EXPECT_EQ(countLogLines("line 5: category \"\" is not a number"), 1);
}

TEST_F(WornItems, FittingToTheLayersPadsOrDropsWithOneLogLine) {
    struct Case { const char* text; size_t layers; std::vector<std::pair<std::string, int>> expected; const char* log; };
    // Missing layers are padded at the end and surplus lines are dropped from the end: four lines
    // for two layers keep a and b and report 4 - 2 = 2 dropped. A null log means that nothing may
    // be logged.
    const Case cases[] = {
        {"a###1\nb###2\n", 2, {{"a", 1}, {"b", 2}}, nullptr},
        {"a###1\n", 3, {{"a", 1}, {"null", 0}, {"null", 0}}, "1 of 3 layers could be read"},
        {"a###1\nb###2\nc###3\nd###4\n", 2, {{"a", 1}, {"b", 2}}, "2 lines beyond the model's 2 layers are dropped"},
        {"", 1, {{"null", 0}}, "0 of 1 layers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Parser::listItemDressed.clear();
        eng::Log::clear();
        Parser::LoadListItem(c.text);
        Parser::fitListToLayers(c.layers);
        EXPECT_EQ(entries(), c.expected);
        EXPECT_EQ(eng::Log::lines().size(), c.log ? 1u : 0u);
        if (c.log) {
            EXPECT_EQ(countLogLines(c.log), 1);
        }
    }
}

TEST_F(WornItems, AddListItemReplacesOneLayerAndSaves) {
    Parser::LoadListItem("a###0\nb###1\nc###2\nd###3\ne###4\n");
    // The arguments are name, category and layer index. The file is written by this call, with no
    // separate save.
    Parser::AddListItem("item_7", 3, 3);
    EXPECT_EQ(fileText(), "a###0\nb###1\nc###2\nitem_7###3\ne###4\n");
    Parser::AddListItem("null", 0, 0);
    EXPECT_EQ(fileText(), "null###0\nb###1\nc###2\nitem_7###3\ne###4\n");
    EXPECT_EQ(Parser::listItemDressed.size(), 5u);
}

TEST_F(WornItems, AddListItemOutsideTheListChangesNothing) {
    Parser::LoadListItem("a###0\n");
    // With one entry only index 0 is valid. An index one past the end does not grow the list, and
    // a refused call writes no file.
    Parser::AddListItem("item_1", 1, 1);
    Parser::AddListItem("item_1", 1, -1);
    EXPECT_EQ(entries(), (std::vector<std::pair<std::string, int>>{{"a", 0}}));
    EXPECT_FALSE(eng::fileExists(saveDir / "DressedItem.txt"));
    EXPECT_EQ(countLogLines("outside the worn-items list"), 2);
}

TEST_F(WornItems, FailedWriteKeepsTheOldFileAndSaysSo) {
    Parser::LoadListItem("a###0\n");
    ASSERT_TRUE(Parser::SaveListItem());
    // This folder was not created, so the write fails. fileText still reads from saveDir, where
    // the first save went.
    Parser::bind(&prefs, saveDir / "no" / "such" / "folder");
    eng::Log::clear();
    Parser::AddListItem("item_2", 2, 0);
    EXPECT_EQ(countLogLines("DressedItem.txt not written"), 1);
    EXPECT_EQ(fileText(), "a###0\n");
}
