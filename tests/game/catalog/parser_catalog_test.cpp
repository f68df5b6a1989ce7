/*
 * Checks how catalog XML becomes the two lists the game reads. XmlCategories parses the text into
 * listFullCategories, then builds listCategories from the items whose release the stored
 * "dayNotification" counter has reached. Ownership and "new" marks also come from prefs, so a test
 * sets its keys before it loads. A later release arrives by raising the counter and calling
 * LoadCurrentCategories, which adds to the offered list. The error tests feed in damaged XML and
 * check both the log line and what is left in the static lists.
 */
#include <gtest/gtest.h>

#include "game/catalog/parser.hpp"
#include "tests/game/game_test_support.hpp"

using gametest::countLogLines;
using gametest::fixture;

namespace {

class ParserCatalog : public gametest::GameTest {
protected:
    bool load() { return Parser::XmlCategories(fixture("catalog_small.xml")); }
    // Indices are category, then item within it. at() throws on a wrong index, so a short list
    // fails the test instead of reading past its end.
    const struct_Item& full(int c, int i) { return *Parser::listFullCategories.at(c).listItems.at(i); }
};

// One item element inside a minimal catalog, with one attribute replaced.
std::string catalogWith(const std::string& attribute, const std::string& value) {
    std::string item =
        R"(name="X" layerIndex="1" texture="t" model="m" material="m" thumbnail="th" isFree="true" price="5" )"
        R"(red="1" green="1" blue="1" redDecal="0" greenDecal="0" blueDecal="0" scaleTiling="1" dayNotification="0")";
    // The =" suffix makes the match exact: "green" does not stop at greenDecal. The attribute must
    // be present in the item, because replace throws when find returned npos.
    const auto at = item.find(attribute + "=\"");
    // Skips the name, the equals sign and the opening quote to find the closing one. For price="5"
    // the search starts at the 5, and end - at + 1 gives 9 characters, the whole attribute.
    const auto end = item.find('"', at + attribute.size() + 2);
    // An empty value removes the attribute altogether, which is how the "is missing" cases are
    // made.
    item.replace(at, end - at + 1, value.empty() ? std::string() : attribute + "=\"" + value + "\"");
    // The valid category comes first, so a failure in the second shows whether finished work is
    // kept. The altered item is therefore category 1, item 0, counted from zero.
    return "<c><category name=\"Good\"><item "
           R"(name="G" layerIndex="2" texture="t" model="m" material="m" thumbnail="g" isFree="true" price="5" )"
           R"(red="1" green="1" blue="1" redDecal="0" greenDecal="0" blueDecal="0" scaleTiling="1" dayNotification="0"/>)"
           "</category><category name=\"Bad\"><item " + item + "/></category></c>";
}

}  // namespace

TEST_F(ParserCatalog, ReadsEveryFieldOfAnItem) {
    ASSERT_TRUE(load());
    ASSERT_EQ(Parser::listFullCategories.size(), 3u);
    const auto& a = full(0, 0);
    EXPECT_EQ(a.name, "Dress A");
    EXPECT_EQ(a.type, "Haljine");
    EXPECT_EQ(a.typeIndex, 0);
    EXPECT_EQ(a.layerIndex, 3);
    EXPECT_EQ(a.texture, "silk");
    EXPECT_EQ(a.model, "3_GEO_Haljina01");
    EXPECT_EQ(a.material, "m");
    EXPECT_EQ(a.thumbnail, "thumb_dress_a");
    EXPECT_TRUE(a.isFree);
    EXPECT_EQ(a.scaleTiling, 2);
    // "," is a thousands separator, so "0,5" reads as 5; exponents are allowed.
    EXPECT_EQ(a.color, (eng::Color{0.5f, 5.0f, 0.1f, 1.0f}));
    // The item markup has no attribute for the fourth component; both colours are expected to get
    // 1 there.
    EXPECT_EQ(a.colorDecal, (eng::Color{0.0f, 0.25f, 1.0f, 1.0f}));
    // Hide items of a category are collected however they interleave with items.
    ASSERT_TRUE(a.listTypeToDisabled);
    EXPECT_EQ(*a.listTypeToDisabled, (std::vector<std::string>{"gornji_1", "donji_2"}));
    // The first and the third item carry the same hide list, as it belongs to the category and not
    // to one item.
    EXPECT_EQ(a.listTypeToDisabled, full(0, 2).listTypeToDisabled);
    EXPECT_EQ(full(0, 1).layerIndex, 3);   // " 3 "
}

TEST_F(ParserCatalog, EmptyCategoryIsKeptAndCountsForTypeIndex) {
    ASSERT_TRUE(load());
    EXPECT_EQ(Parser::listFullCategories[1].name, "Prazna");
    EXPECT_TRUE(Parser::listFullCategories[1].listItems.empty());
    // The empty category takes up index 1, so the items after it get 2. Skipping it would shift
    // every later typeIndex.
    EXPECT_EQ(full(2, 0).typeIndex, 2);
    EXPECT_EQ(full(2, 0).type, "Majice");
}

TEST_F(ParserCatalog, FreeFlagFromFileOrOwnership) {
    // Ownership is stored under the item's thumbnail name, and it overrides a "false" in the file.
    prefs.setInt("thumb_top_b", 1);   // bought
    ASSERT_TRUE(load());
    EXPECT_TRUE(full(0, 1).isFree);    // " True "
    EXPECT_TRUE(full(2, 0).isFree);    // "TRUE"
    EXPECT_FALSE(full(0, 2).isFree);   // "False", not bought
    EXPECT_TRUE(full(2, 1).isFree);    // "false" but bought
}

TEST_F(ParserCatalog, NewFlagNeedsAReleaseAndTheKey) {
    prefs.setInt("dayNotification", 3);
    prefs.setInt("newthumb_dress_a", 1);
    prefs.setInt("newthumb_dress_b", 1);
    ASSERT_TRUE(load());
    EXPECT_FALSE(full(0, 0).isNew);   // release 0 is never new
    EXPECT_TRUE(full(0, 1).isNew);
    // Release 3 is reached for this item, but it has no "new" key, so the release alone is not
    // enough.
    EXPECT_FALSE(full(0, 2).isNew);
}

TEST_F(ParserCatalog, FirstStartCreatesTheReleaseCounter) {
    ASSERT_TRUE(load());
    // getInt could give 0 for an absent key too, so the key itself is checked first.
    EXPECT_TRUE(prefs.hasKey("dayNotification"));
    EXPECT_EQ(prefs.getInt("dayNotification"), 0);
    ASSERT_EQ(Parser::listCategories.size(), 3u);
    EXPECT_EQ(Parser::listCategories[0].listItems.size(), 1u);
    // The empty category is kept here as well, so an index means the same category in both lists.
    EXPECT_EQ(Parser::listCategories[1].listItems.size(), 0u);
    EXPECT_EQ(Parser::listCategories[2].listItems.size(), 1u);
    EXPECT_EQ(Parser::listCategories[0].name, "Haljine");
}

TEST_F(ParserCatalog, ReleasesAppendOnlyTheirOwnItems) {
    prefs.setInt("dayNotification", 2);
    // A marker value: if loading wrote to materials, it would be gone.
    Parser::materials = {"stale"};
    ASSERT_TRUE(load());
    // First call: releases 0 to 2, nothing newly marked, materials untouched.
    EXPECT_EQ(Parser::listCategories[0].listItems.size(), 2u);
    EXPECT_EQ(Parser::listCategories[2].listItems.size(), 2u);
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"stale"}));
    EXPECT_FALSE(prefs.hasKey("newthumb_top_b"));

    // Looks one release ahead, 2 + 1 = 3, and lists its thumbnails without offering the items or
    // moving the counter.
    Parser::SetNextMaterials();
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"thumb_dress_c", "thumb_top_c"}));
    EXPECT_EQ(Parser::listCategories[0].listItems.size(), 2u);
    EXPECT_EQ(prefs.getInt("dayNotification"), 2);

    // The counter has to be raised first, since LoadCurrentCategories takes the release to append
    // from it. Both filled categories grow from 2 items to 3.
    prefs.setInt("dayNotification", 3);
    Parser::LoadCurrentCategories();
    // Still two names and not four: the list is refilled, not added to.
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"thumb_dress_c", "thumb_top_c"}));
    ASSERT_EQ(Parser::listCategories[0].listItems.size(), 3u);
    ASSERT_EQ(Parser::listCategories[2].listItems.size(), 3u);
    // The offered list holds the very same records as the full one.
    EXPECT_EQ(Parser::listCategories[0].listItems[2], Parser::listFullCategories[0].listItems[2]);
    EXPECT_TRUE(full(0, 2).isNew);
    EXPECT_TRUE(prefs.hasKey("newthumb_dress_c"));
    EXPECT_TRUE(prefs.hasKey("newthumb_top_c"));
    // This item came with release 2 in the first load; only items appended by the later step are
    // marked.
    EXPECT_FALSE(full(2, 1).isNew);
}

TEST_F(ParserCatalog, SetNextMaterialsWithNoCounterAsksForReleaseOne) {
    ASSERT_TRUE(Parser::XmlCategories(fixture("catalog_small.xml")));
    // Loading has just created the counter, so it must be removed again. An absent counter counts
    // as 0, which makes the next release 1.
    prefs.deleteKey("dayNotification");
    Parser::SetNextMaterials();
    EXPECT_EQ(Parser::materials, (std::vector<std::string>{"thumb_dress_b"}));
    EXPECT_FALSE(prefs.hasKey("dayNotification"));
}

TEST_F(ParserCatalog, GetItemWithNoCategoryIsBlank) {
    ASSERT_TRUE(load());
    // With no category chosen the result is an empty record, not null, so callers can read its
    // fields.
    auto blank = Parser::getItem(0);
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->thumbnail.empty());
    EXPECT_FALSE(blank->listTypeToDisabled);
    EXPECT_EQ(blank->color, (eng::Color{0, 0, 0, 0}));
    Parser::currentCategory = 2;
    EXPECT_EQ(Parser::getItem(0)->name, "Top A");
}

TEST_F(ParserCatalog, MalformedItemStopsTheLoadWithOneLine) {
    // says is a fragment of the expected log line; an empty value means the attribute is left out.
    struct Case { std::string attribute, value, says; };
    const Case cases[] = {
        {"isFree", "yes", "\"isFree\" is neither True nor False: \"yes\""},
        {"price", "12a", "\"price\" is not a whole number: \"12a\""},
        {"layerIndex", "1.5", "\"layerIndex\" is not a whole number"},
        {"green", "abc", "\"green\" is not a number: \"abc\""},
        {"thumbnail", "", "\"thumbnail\" is missing"},
        {"dayNotification", "", "\"dayNotification\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        // Fresh statics make sure that the one category counted below comes from this case's load.
        // Parser is then bound to prefs and the save folder again.
        gametest::resetStatics();
        Parser::bind(&prefs, saveDir);
        eng::Log::clear();
        EXPECT_FALSE(Parser::XmlCategories(catalogWith(c.attribute, c.value)));
        // Exactly one line: the load stops at the first bad attribute.
        ASSERT_EQ(eng::Log::lines().size(), 1u);
        const std::string& line = eng::Log::lines()[0];
        EXPECT_NE(line.find("XML/FinishSingleApp1.xml"), std::string::npos) << line;
        EXPECT_NE(line.find("category 1"), std::string::npos) << line;
        EXPECT_NE(line.find("\"Bad\""), std::string::npos) << line;
        EXPECT_NE(line.find("item 0"), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // The completed category stays; the offered catalog is not built.
        ASSERT_EQ(Parser::listFullCategories.size(), 1u);
        EXPECT_EQ(Parser::listFullCategories[0].name, "Good");
        EXPECT_TRUE(Parser::listCategories.empty());
    }
}

TEST_F(ParserCatalog, UnreadableXmlNamesTheFile) {
    EXPECT_FALSE(Parser::XmlCategories("<c><category name=\"A\">", "XML/Broken.xml"));
    EXPECT_EQ(countLogLines("XML/Broken.xml"), 1);
    // Unlike a bad attribute, XML that cannot be parsed leaves no category behind, not even the
    // one it opened.
    EXPECT_TRUE(Parser::listFullCategories.empty());
}

TEST_F(ParserCatalog, CatalogWithoutCategoriesIsAnError) {
    // The second text has an item directly under the root, which does not count as a category.
    for (const char* text : {"<catalog/>", "<catalog><item name=\"x\"/></catalog>"}) {
        SCOPED_TRACE(text);
        eng::Log::clear();
        EXPECT_FALSE(Parser::XmlCategories(text));
        EXPECT_EQ(countLogLines("XML/FinishSingleApp1.xml: <catalog> holds no <category> element"), 1);
        EXPECT_TRUE(Parser::listCategories.empty());
    }
}

TEST_F(ParserCatalog, CameraPresets) {
    EXPECT_EQ(Parser::getCameraVector(3), eng::Vec3(0.0f));
    EXPECT_EQ(Parser::getCameraVector(0), eng::Vec3(-6.2499f, 27.5936f - 0.1f, 5.6648f));
    // Cleared so that the count covers just the indices 9 and -1, each of which gives the zero
    // vector and one log line.
    eng::Log::clear();
    EXPECT_EQ(Parser::getCameraVector(9), eng::Vec3(0.0f));
    EXPECT_EQ(Parser::getCameraVector(-1), eng::Vec3(0.0f));
    EXPECT_EQ(countLogLines("return ZERO"), 2);
}
