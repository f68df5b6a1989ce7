// The looks file: a round trip, damaged and missing files, an item that is gone.
#include <gtest/gtest.h>

#include "engine/core/files.hpp"
#include "game/outfit/looks_store.hpp"
#include "../game_test_support.hpp"

namespace {

// Drives a looks store through its file and through the outfit it stands for. The helpers build a
// three-category catalogue in memory, and the file tests write below the test's save folder. A
// look holds layer and thumbnail pairs, while a worn outfit is a list indexed by layer whose
// entries name an item's position and its category. The conversion tests go from one form to the
// other against the same catalogue, so its order matters to the expected values.
ItemPtr item(int layer, const std::string& thumbnail, bool free = true) {
    auto i = std::make_shared<struct_Item>();
    i->layerIndex = layer;
    i->thumbnail = thumbnail;
    i->name = thumbnail + " item";
    i->isFree = free;
    return i;
}

// The positions here are what outfit entries refer to: {"item_1", 0} is the second item of
// category 0, so D1, and {"item_0", 2} is B0. Reordering categories or items changes the expected
// entries below. T1 is the one item that is not free.
std::vector<Category> catalog() {
    return {Category{"Dresses", {item(3, "D0"), item(3, "D1")}},
            Category{"Tops", {item(1, "T0"), item(1, "T1", false)}},
            Category{"Bottoms", {item(2, "B0")}}};
}

Look look(const std::string& name, std::vector<LookItem> items) { return Look{name, name + ".png", std::move(items)}; }

class LooksFile : public gametest::GameTest {
protected:
    std::filesystem::path file() const { return saveDir / LooksStore::kFile; }
};

}  // namespace

// The second look added is expected at index 0, so add puts the newest first, and saving and
// loading must keep that order. Its name mixes accented Latin, Cyrillic and Chinese characters to
// show that text beyond ASCII survives the file.
TEST_F(LooksFile, RoundTripKeepsNamesPicturesItemsAndOrder) {
    LooksStore store;
    store.add(look("Look 1", {{1, "T0", "T0 item"}, {2, "B0", "B0 item"}}));
    store.add(look("Évasée «ночь» 夜", {{3, "D1", "D1 item"}}));
    ASSERT_TRUE(store.save(file()));
    LooksStore back;
    EXPECT_TRUE(back.load(file()));
    EXPECT_EQ(back.looks(), store.looks());
    EXPECT_EQ(back.looks()[0].name, "Évasée «ночь» 夜");
    EXPECT_EQ(gametest::countLogLines("Looks"), 0);
}

// A missing file counts as a successful load of nothing. Text that cannot be read as a looks file
// makes load return false and leaves a copy ending in .bad. Damage inside a readable file costs
// just the broken parts: the look without a name and the 7 are dropped, while A and B stay, which
// gives two looks.
TEST_F(LooksFile, MissingOrDamagedFiles) {
    struct Case {
        const char* name;
        const char* text;   // nullptr: no file
        bool ok;
        size_t looks;
        bool keptAside;
    };
    const Case cases[] = {
        {"no file", nullptr, true, 0, false},
        {"not JSON", "{\"looks\": [", false, 0, true},
        {"empty", "", false, 0, true},
        {"JSON of another kind", "[1, 2]", false, 0, true},
        {"a damaged look among good ones",
         R"({"format":1,"looks":[{"name":"A","items":[{"layer":1,"thumbnail":"T0"}]},{"items":[]},7,
            {"name":"B","items":[{"layer":"x","thumbnail":"D0"},{"layer":3,"thumbnail":"D0"}]}]})",
         true, 2, false},
        {"a picture that is a path", R"({"looks":[{"name":"A","picture":"../../etc/x.png","items":[]}]})", true, 1, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file());
        // The .bad file of an earlier case has to go too, or it would make a later case seem to
        // have kept one.
        std::filesystem::remove(file().string() + ".bad");
        if (c.text) {
            ASSERT_TRUE(eng::writeFileAtomic(file(), c.text));
        }
        LooksStore store;
        EXPECT_EQ(store.load(file()), c.ok) << c.name;
        EXPECT_EQ(store.looks().size(), c.looks) << c.name;
        EXPECT_EQ(std::filesystem::exists(file().string() + ".bad"), c.keptAside) << c.name;
        for (const Look& l : store.looks()) EXPECT_EQ(l.picture.find('/'), std::string::npos) << c.name;
    }
    LooksStore mixed;
    // The index is tied to the order of the table: row 4 is the one with the damaged looks. B
    // loses its item with the text layer "x" and keeps the one on layer 3, whose absent name reads
    // as empty.
    eng::writeFileAtomic(file(), cases[4].text);
    mixed.load(file());
    ASSERT_EQ(mixed.looks().size(), 2u);
    EXPECT_EQ(mixed.looks()[1].items, (std::vector<LookItem>{{3, "D0", ""}}));
}

// The next number is one above the highest in use with that prefix, not the count of looks. Taking
// away "Look 7" leaves "Look 1" as the highest, so 2 comes next and freed numbers can return.
// Index 0 is "Party", the newest, which counts once it is renamed to "Look 40".
TEST(LooksStore, NamesCountOnFromTheHighest) {
    LooksStore store;
    EXPECT_EQ(store.nextName("Look"), "Look 1");
    store.add(look("Look 1", {}));
    store.add(look("Look 7", {}));
    store.add(look("Party", {}));
    EXPECT_EQ(store.nextName("Look"), "Look 8");
    EXPECT_TRUE(store.remove(1));
    EXPECT_EQ(store.nextName("Look"), "Look 2");
    EXPECT_FALSE(store.remove(5));
    EXPECT_TRUE(store.rename(0, "Look 40"));
    EXPECT_EQ(store.nextName("Look"), "Look 41");
}

TEST(LooksStore, AnOutfitBecomesItemsAndItemsBecomeEntriesAgain) {
    const std::vector<struct_ItemDressed> outfit = {{"null", 0}, {"item_0", 1}, {"item_0", 2}, {"item_1", 0}};
    const auto items = LooksStore::itemsOf(outfit, catalog());
    EXPECT_EQ(items, (std::vector<LookItem>{{1, "T0", "T0 item"}, {2, "B0", "B0 item"}, {3, "D1", "D1 item"}}));
    // Layer 0 wears something that the look does not mention, so the result must clear it to
    // {"null", 0} instead of carrying it over.
    const std::vector<struct_ItemDressed> now = {{"item_9", 6}, {"item_0", 1}, {"null", 0}, {"null", 0}};
    const LookEntries worn = LooksStore::entriesOf(Look{"L", "", items}, catalog(), now);
    EXPECT_EQ(worn.entries, outfit);
    EXPECT_TRUE(worn.missing.empty());
}

// A layer the look does not mention is cleared. A layer whose item cannot be worn keeps its entry
// from now: D0 asked for on layer 2 leaves {"item_0", 2} there. An item not found on its layer is
// reported as missing, but an unowned paid item and a layer past the end of the outfit are not.
TEST(LooksStore, AnItemThatIsGoneIsNamedAndTheRestIsWorn) {
    const std::vector<struct_ItemDressed> now = {{"null", 0}, {"item_0", 1}, {"item_0", 2}, {"null", 0}};
    struct Case {
        const char* name;
        std::vector<LookItem> items;
        std::vector<struct_ItemDressed> entries;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"a dress no longer sold", {{3, "D9", "Gone dress"}, {2, "B0", ""}},
         {{"null", 0}, {"null", 0}, {"item_0", 2}, {"null", 0}}, {"Gone dress"}},
        {"a name-less item is named by its thumbnail", {{3, "D9", ""}}, {{"null", 0}, {"null", 0}, {"null", 0}, {"null", 0}}, {"D9"}},
        {"a paid item not owned keeps the layer", {{1, "T1", "T1 item"}}, {{"null", 0}, {"item_0", 1}, {"null", 0}, {"null", 0}}, {}},
        {"an item moved to another layer", {{2, "D0", "Dress"}}, {{"null", 0}, {"null", 0}, {"item_0", 2}, {"null", 0}}, {"Dress"}},
        {"a layer beyond the outfit", {{40, "D0", "x"}}, {{"null", 0}, {"null", 0}, {"null", 0}, {"null", 0}}, {}},
    };
    for (const Case& c : cases) {
        const LookEntries worn = LooksStore::entriesOf(Look{"L", "", c.items}, catalog(), now);
        EXPECT_EQ(worn.entries, c.entries) << c.name;
        EXPECT_EQ(worn.missing, c.missing) << c.name;
    }
}
