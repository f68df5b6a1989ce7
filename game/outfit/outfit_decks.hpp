#pragma once
// Shuffled decks of items, one per model layer, for the randomiser: a layer
// gives every item of its deck once before any comes back. A deck is dealt
// anew only when it is used up, and a new deal never starts with the item
// the layer wears. Items that become available while a deck is being dealt
// join its undealt part at a random place; items no longer available are
// passed over.
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/json.hpp"

struct ItemRef {
    int category = 0;   // in the offered catalog
    int position = 0;   // in the category's items
    bool operator==(const ItemRef&) const = default;
    auto operator<=>(const ItemRef&) const = default;
};

class OutfitDecks {
public:
    // The next item of `layer` out of `available` (none when it is empty).
    // `worn` is the item the layer wears now.
    std::optional<ItemRef> draw(int layer, const std::vector<ItemRef>& available, std::optional<ItemRef> worn,
                                std::mt19937& rng);
    // Items dealt from the layer's current deck, and the deck's size.
    size_t position(int layer) const;
    size_t size(int layer) const;
    // {"<layer>": {"position": n, "size": n}, …}
    eng::Json dumpState() const;

    // Items of the offered catalog the player may wear for nothing (free or
    // owned), by model layer.
    static std::map<int, std::vector<ItemRef>> availableByLayer();

private:
    struct Deck {
        std::vector<ItemRef> cards;
        size_t next = 0;
    };
    void deal(Deck& deck, const std::vector<ItemRef>& available, std::optional<ItemRef> worn, std::mt19937& rng);
    std::map<int, Deck> decks_;
};
