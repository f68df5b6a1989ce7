// The randomiser's decks: every item of a layer once before any repeats,
// never the worn item first after a new deal, only what may be worn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "game/catalog/parser.hpp"
#include "game/outfit/outfit_decks.hpp"
#include "../game_test_support.hpp"

namespace {

// Draws from per-layer decks with seeded generators and checks which items come out, then checks
// which catalogue items may enter a deck at all. An item is known by its category and its index in
// that category, so the lists can be rebuilt between draws. The caller passes the available items,
// the worn item and the generator to draw, and the deck remembers what it has dealt for that
// layer.
std::vector<ItemRef> items(int n, int category = 0) {
    std::vector<ItemRef> out;
    for (int i = 0; i < n; ++i) out.push_back({category, i});
    return out;
}

}  // namespace

TEST(OutfitDecks, AFixedSeedDrawsEveryItemOnceBeforeAnyRepeats) {
    struct Case { int items; int rounds; unsigned seed; };
    for (const Case c : {Case{1, 3, 1}, Case{2, 5, 1}, Case{7, 4, 1}, Case{7, 4, 99}, Case{30, 3, 5}}) {
        OutfitDecks decks;
        std::mt19937 rng(c.seed);
        const auto available = items(c.items);
        std::optional<ItemRef> worn;
        for (int round = 0; round < c.rounds; ++round) {
            std::set<ItemRef> seen;
            for (int i = 0; i < c.items; ++i) {
                auto drawn = decks.draw(3, available, worn, rng);
                ASSERT_TRUE(drawn);
                EXPECT_TRUE(seen.insert(*drawn).second) << c.items << " items, seed " << c.seed << ", round " << round;
                // A new deal never starts with the item just worn.
                if (i == 0 && worn && c.items > 1) {
                    EXPECT_NE(*drawn, *worn) << c.items << " items, round " << round;
                }
                worn = drawn;
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.items));
            // After a full round the position equals the number of items: the deck stays used up,
            // and the new deal waits for the next draw.
            EXPECT_EQ(decks.position(3), static_cast<size_t>(c.items));
        }
    }
}

// Deals are compared with one another, not with a written-out order, so the test does not depend
// on how the deck is shuffled.
TEST(OutfitDecks, TheSameSeedDealsTheSameAndAnotherDealsOtherwise) {
    const auto deal = [](unsigned seed) {
        OutfitDecks decks;
        std::mt19937 rng(seed);
        std::vector<ItemRef> out;
        for (int i = 0; i < 10; ++i) out.push_back(*decks.draw(0, items(10), std::nullopt, rng));
        return out;
    };
    EXPECT_EQ(deal(4), deal(4));
    EXPECT_NE(deal(4), deal(5));
}

// One of four items is dealt, two join and one undealt item leaves, so 4 - 1 + 2 - 1 = 4 remain.
// Four more draws must give those without a repeat, which makes five different items seen.
TEST(OutfitDecks, ItemsThatComeOrGoMidDeck) {
    OutfitDecks decks;
    std::mt19937 rng(1);
    auto available = items(4);
    std::set<ItemRef> seen;
    seen.insert(*decks.draw(5, available, std::nullopt, rng));
    // Two items bought meanwhile join the undealt part; one more is gone.
    available.push_back({1, 0});
    available.push_back({1, 1});
    // Picks an item that has not been dealt yet: the first, or the second if the first was the one
    // drawn. It is a copy, so it stays valid after the erase below.
    const ItemRef gone = *seen.begin() == available[0] ? available[1] : available[0];
    available.erase(std::find(available.begin(), available.end(), gone));
    for (int i = 0; i < 4; ++i) {
        auto drawn = decks.draw(5, available, std::nullopt, rng);
        ASSERT_TRUE(drawn);
        EXPECT_NE(*drawn, gone);
        EXPECT_TRUE(seen.insert(*drawn).second);
    }
    EXPECT_EQ(seen.size(), 5u);
    // A layer with nothing available gives an empty result.
    EXPECT_FALSE(decks.draw(6, {}, std::nullopt, rng));
}

class OutfitDecksCatalog : public gametest::GameTest {};

TEST_F(OutfitDecksCatalog, OnlyFreeOrOwnedItemsOfTheOfferedCatalog) {
    const auto item = [](int layer, bool free) {
        auto i = std::make_shared<struct_Item>();
        i->layerIndex = layer;
        i->isFree = free;
        return i;
    };
    Category dresses{"Dresses", {item(3, true), item(3, false), item(3, true)}};
    Category tops{"Tops", {item(1, false), item(1, true)}};
    Category jackets{"Jackets", {item(1, true)}};
    Parser::listCategories = {dresses, tops, jackets};
    // Not yet released: only in the full catalog.
    Parser::listFullCategories = {Category{"Dresses", {item(3, true), item(3, true), item(3, true), item(3, true)}}};
    const auto byLayer = OutfitDecks::availableByLayer();
    // Each pair is a category position and an item position in listCategories, not renumbered
    // after filtering: the paid dress at index 1 is skipped and the next stays {0, 2}. Tops and
    // Jackets share layer 1, so their items join in one list. Reading the full catalogue would add
    // {0, 1} and {0, 3}.
    const std::map<int, std::vector<ItemRef>> expected = {
        {1, {{1, 1}, {2, 0}}},
        {3, {{0, 0}, {0, 2}}},
    };
    EXPECT_EQ(byLayer, expected);
}
