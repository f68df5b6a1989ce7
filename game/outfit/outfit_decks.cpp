/*
 * Deals items for the randomiser from one deck per layer, created at the layer's first draw. The
 * cards before a deck's `next` are dealt or passed over, the rest are still to come. Chance comes
 * only from the caller's generator, so the same seed and the same calls give the same items.
 */
#include "game/outfit/outfit_decks.hpp"

#include <algorithm>

#include "game/catalog/parser.hpp"

namespace {

// A whole number below `n` (n > 0) from the generator; the same on every platform.
size_t below(std::mt19937& rng, size_t n) { return static_cast<size_t>(rng() % n); }

bool holds(const std::vector<ItemRef>& items, const ItemRef& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

void OutfitDecks::deal(Deck& deck, const std::vector<ItemRef>& available, std::optional<ItemRef> worn,
                       std::mt19937& rng) {
    deck.cards = available;
    // Fisher-Yates from the back: with 4 cards, place 3 swaps with one of 0 to 3, then place 2
    // with one of 0 to 2, then place 1 with 0 or 1.
    for (size_t i = deck.cards.size(); i > 1; --i) std::swap(deck.cards[i - 1], deck.cards[below(rng, i)]);
    // A deck of one card has nothing to swap with, so it may give the worn item again.
    if (worn && deck.cards.size() > 1 && deck.cards.front() == *worn)
        std::swap(deck.cards.front(), deck.cards[1 + below(rng, deck.cards.size() - 1)]);
    deck.next = 0;
}

std::optional<ItemRef> OutfitDecks::draw(int layer, const std::vector<ItemRef>& available, std::optional<ItemRef> worn,
                                         std::mt19937& rng) {
    // Must come first: with nothing available the loop at the end would deal empty decks forever.
    if (available.empty()) return std::nullopt;
    Deck& deck = decks_[layer];
    if (deck.cards.empty()) deal(deck, available, worn, rng);
    // Newly available items go somewhere in the part still to be dealt.
    for (const ItemRef& item : available) {
        // The dealt part is searched too, so an item already given does not come back in this
        // deal.
        if (holds(deck.cards, item)) continue;
        const size_t undealt = deck.cards.size() - deck.next;
        // With 5 cards and `next` at 3, two are undealt and the new item lands at 3, 4 or 5. It
        // never goes before `next`, which therefore stays right.
        deck.cards.insert(deck.cards.begin() + static_cast<long>(deck.next + below(rng, undealt + 1)), item);
    }
    while (true) {
        while (deck.next < deck.cards.size() && !holds(available, deck.cards[deck.next])) ++deck.next;
        if (deck.next < deck.cards.size()) return deck.cards[deck.next++];
        // The new deal holds available items only, so the next pass returns its first card.
        deal(deck, available, worn, rng);
    }
}

// Cards passed over as unavailable count as dealt here.
size_t OutfitDecks::position(int layer) const {
    auto it = decks_.find(layer);
    return it == decks_.end() ? 0 : it->second.next;
}

size_t OutfitDecks::size(int layer) const {
    auto it = decks_.find(layer);
    return it == decks_.end() ? 0 : it->second.cards.size();
}

eng::Json OutfitDecks::dumpState() const {
    eng::Json out = eng::Json::object();
    for (const auto& [layer, deck] : decks_)
        out[std::to_string(layer)] = {{"position", deck.next}, {"size", deck.cards.size()}};
    return out;
}

std::map<int, std::vector<ItemRef>> OutfitDecks::availableByLayer() {
    std::map<int, std::vector<ItemRef>> out;
    for (size_t c = 0; c < Parser::listCategories.size(); ++c) {
        const auto& items = Parser::listCategories[c].listItems;
        for (size_t p = 0; p < items.size(); ++p)
            if (items[p] && items[p]->isFree)
                out[items[p]->layerIndex].push_back({static_cast<int>(c), static_cast<int>(p)});
    }
    return out;
}
