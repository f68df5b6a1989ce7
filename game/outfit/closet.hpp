#pragma once
// The closet: every item the player owns (free or bought) in the offered
// catalog, grouped by model layer in layer order, the worn ones marked, and
// laid out in rows of a fixed width for the panel (a group starts a new row).
// It reads the catalog and the worn-items list and changes neither.
#include <string>
#include <vector>

#include "game/catalog/category.hpp"
#include "game/catalog/struct_item_dressed.hpp"
#include "game/outfit/outfit_decks.hpp"

struct ClosetItem {
    ItemRef ref;
    std::string name;
    std::string thumbnail;
    bool worn = false;   // on the model: its layer's entry names it and the layer shows
};

struct ClosetGroup {
    int layer = 0;
    std::string title;   // the names of the categories its items come from
    std::vector<ClosetItem> items;
};

struct ClosetRow {
    std::string title;   // the group's title on its first row, else empty
    std::vector<ClosetItem> items;
};

struct Closet {
    // `shown[L]`: layer L shows on the model (a top under a dress does not);
    // a layer past its end counts as shown.
    static std::vector<ClosetGroup> groups(const std::vector<Category>& catalog,
                                           const std::vector<struct_ItemDressed>& worn,
                                           const std::vector<bool>& shown = {});
    static std::vector<ClosetRow> rows(const std::vector<ClosetGroup>& groups, size_t perRow);
};
