// The closet: owned items only, grouped by layer, the worn ones marked, in rows.
#include <gtest/gtest.h>

#include "game/outfit/closet.hpp"

namespace {

ItemPtr item(int layer, const std::string& name, bool free) {
    auto i = std::make_shared<struct_Item>();
    i->layerIndex = layer;
    i->name = name;
    i->thumbnail = name + ".png";
    i->isFree = free;
    return i;
}

// Tops and Jackets share layer 1 although Dresses stands between them, which tests the merging of
// categories. "silk" and "pale" are not free and so must not appear in the closet.
std::vector<Category> catalog() {
    return {Category{"Tops", {item(1, "tee", true), item(1, "silk", false), item(1, "polo", true)}},
            Category{"Dresses", {item(3, "slip", true)}},
            Category{"Jackets", {item(1, "blazer", true)}},
            Category{"Skin", {item(11, "tan", true), item(11, "pale", false)}}};
}

// Flattens a group to one string for comparison, with an asterisk after a worn item:
// "tee,polo,blazer*".
std::string names(const ClosetGroup& g) {
    std::string out;
    for (const auto& i : g.items) out += (out.empty() ? "" : ",") + i.name + (i.worn ? "*" : "");
    return out;
}

}  // namespace

// The worn list is indexed by layer, and an entry names an item and its category. Entry 1 is item
// 0 of category 2, the blazer; entry 3 is item 0 of category 1, the slip. Entry 11 is item 1 of
// category 3, "pale", which is not owned, so nothing in the Skin group is marked.
TEST(Closet, OwnedItemsByLayerWithTheWornMarked) {
    const std::vector<struct_ItemDressed> worn = {{"null", 0}, {"item_0", 2}, {"null", 0}, {"item_0", 1},
                                                  {"null", 0}, {"null", 0}, {"null", 0}, {"null", 0},
                                                  {"null", 0}, {"null", 0}, {"null", 0}, {"item_1", 3}};
    const auto groups = Closet::groups(catalog(), worn);
    ASSERT_EQ(groups.size(), 3u);
    struct Expected { int layer; const char* title; const char* items; };
    const Expected expected[] = {{1, "Tops · Jackets", "tee,polo,blazer*"}, {3, "Dresses", "slip*"}, {11, "Skin", "tan"}};
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(groups[i].layer, expected[i].layer);
        EXPECT_EQ(groups[i].title, expected[i].title);
        EXPECT_EQ(names(groups[i]), expected[i].items);
    }
    // The reference keeps the position in the catalog, category 2 and item 0, not the position in
    // the merged group.
    EXPECT_EQ(groups[0].items[2].ref, (ItemRef{2, 0}));
    // A top under the dress is not on the model: not marked.
    const auto covered = Closet::groups(catalog(), worn, {true, false, false, true});
    EXPECT_EQ(names(covered[0]), "tee,polo,blazer");
    EXPECT_EQ(names(covered[1]), "slip*");
    EXPECT_EQ(names(covered[2]), "tan");
    // An empty or short worn-items list marks nothing.
    for (const auto& g : Closet::groups(catalog(), {}))
        for (const auto& i : g.items) EXPECT_FALSE(i.worn);
}

// Only the first row of a group carries the title. With two per row the blazer sits alone in an
// untitled row, and Dresses does not fill the free place beside it. Zero per row gives no rows at
// all.
TEST(Closet, RowsStartAFreshRowForEveryGroup) {
    const auto groups = Closet::groups(catalog(), {});
    struct Case { size_t perRow; std::vector<std::string> rows; };
    const Case cases[] = {
        {2, {"Tops · Jackets:tee,polo", ":blazer", "Dresses:slip", "Skin:tan"}},
        {5, {"Tops · Jackets:tee,polo,blazer", "Dresses:slip", "Skin:tan"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const ClosetRow& r : Closet::rows(groups, c.perRow)) {
            std::string line = r.title + ":";
            for (size_t i = 0; i < r.items.size(); ++i) line += (i ? "," : "") + r.items[i].name;
            got.push_back(line);
        }
        EXPECT_EQ(got, c.rows) << c.perRow;
    }
}
