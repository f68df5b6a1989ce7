/*
 * Turns the catalog into owned items sorted by layer, then cuts each group into panel rows.
 * groups() keeps the category and item index in each entry, so a tap can be led back to the
 * catalog; rows() copies those entries and needs no catalog.
 */
#include "game/outfit/closet.hpp"

#include <map>

std::vector<ClosetGroup> Closet::groups(const std::vector<Category>& catalog,
                                        const std::vector<struct_ItemDressed>& worn, const std::vector<bool>& shown) {
    std::map<int, ClosetGroup> byLayer;
    for (size_t c = 0; c < catalog.size(); ++c) {
        const auto& items = catalog[c].listItems;
        for (size_t p = 0; p < items.size(); ++p) {
            const ItemPtr& item = items[p];
            if (!item || !item->isFree) continue;
            ClosetGroup& group = byLayer[item->layerIndex];
            group.layer = item->layerIndex;
            const std::string& category = catalog[c].name;
            if (group.title.empty()) group.title = category;
            else if (group.title.find(category) == std::string::npos) group.title += " · " + category;
            // The index counts skipped items too, so the name matches the item's place in its
            // category; worn[L] must hold both this name and the category index.
            const std::string name = "item_" + std::to_string(p);
            const size_t L = static_cast<size_t>(item->layerIndex);
            const bool isWorn = item->layerIndex >= 0 && L < worn.size() &&
                                worn[L] == struct_ItemDressed{name, static_cast<int>(c)} && (L >= shown.size() || shown[L]);
            group.items.push_back({{static_cast<int>(c), static_cast<int>(p)}, item->name, item->thumbnail, isWorn});
        }
    }
    std::vector<ClosetGroup> out;
    for (auto& [layer, group] : byLayer) out.push_back(std::move(group));
    return out;
}

std::vector<ClosetRow> Closet::rows(const std::vector<ClosetGroup>& groups, size_t perRow) {
    std::vector<ClosetRow> out;
    // A width of zero would keep the loop below from advancing. With seven items and a width of
    // three, rows start at 0, 3 and 6 and hold 3, 3 and 1 items.
    if (perRow == 0) return out;
    for (const ClosetGroup& g : groups)
        for (size_t i = 0; i < g.items.size(); i += perRow) {
            ClosetRow row;
            if (i == 0) row.title = g.title;
            row.items.assign(g.items.begin() + static_cast<long>(i),
                             g.items.begin() + static_cast<long>(std::min(g.items.size(), i + perRow)));
            out.push_back(std::move(row));
        }
    return out;
}
