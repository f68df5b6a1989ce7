/*
 * Keeps the full catalog and the offered part of it in static lists and moves items from one to
 * the other as the stored release day advances. Both lists share the same item records, so a flag
 * set through one is seen through the other. After reset() and bind(), listFullCategories must be
 * filled before LoadCurrentCategories() builds the offered lists; later calls append new releases
 * to them.
 */
#include "game/catalog/parser.hpp"

#include "engine/core/log.hpp"
#include "engine/storage/prefs.hpp"

std::vector<Category> Parser::listFullCategories;
std::vector<Category> Parser::listCategories;
std::vector<std::string> Parser::materials;
// -1 means that no category is open.
int Parser::currentCategory = -1;
int Parser::onSalePercent = 0;
bool Parser::isInterfaceBusy = false;
std::vector<struct_ItemDressed> Parser::listItemDressed;
std::optional<std::vector<eng::Vec3>> Parser::listCameraMove;
eng::Prefs* Parser::prefs_ = nullptr;
std::filesystem::path Parser::saveDir_;

void Parser::reset() {
    listFullCategories.clear();
    listCategories.clear();
    materials.clear();
    currentCategory = -1;
    onSalePercent = 0;
    isInterfaceBusy = false;
    listItemDressed.clear();
    listCameraMove.reset();
    prefs_ = nullptr;
    saveDir_.clear();
}

void Parser::bind(eng::Prefs* prefs, std::filesystem::path saveDir) {
    prefs_ = prefs;
    saveDir_ = std::move(saveDir);
}

eng::Prefs& Parser::prefs() {
    // Unbound (a test of the static class alone): an in-memory store.
    static eng::Prefs unbound;
    return prefs_ ? *prefs_ : unbound;
}

// A failed lookup gives a fresh blank record instead of null; changes to it do not reach the
// catalog.
ItemPtr Parser::getItem(int ind) {
    if (currentCategory < 0) return std::make_shared<struct_Item>();
    if (currentCategory >= static_cast<int>(listCategories.size())) {
        eng::Log::error("Parser.getItem: category " + std::to_string(currentCategory) + " does not exist");
        return std::make_shared<struct_Item>();
    }
    const auto& items = listCategories[currentCategory].listItems;
    if (ind < 0 || ind >= static_cast<int>(items.size())) {
        eng::Log::error("Parser.getItem: no item " + std::to_string(ind) + " in category " +
                        std::to_string(currentCategory));
        return std::make_shared<struct_Item>();
    }
    return items[ind];
}

namespace {

// Calls `fn(categoryIndex, item)` for every item of the full catalog that
// lies past the end of its offered category.
template <class Fn>
void forEachNotOffered(Fn fn) {
    for (size_t i = 0; i < Parser::listFullCategories.size() && i < Parser::listCategories.size(); ++i) {
        const auto& full = Parser::listFullCategories[i].listItems;
        // Compares sizes, not contents: with 5 items in full and 3 offered, it visits indexes 3
        // and 4. This relies on each category listing its items by ascending day, so that the
        // offered ones are its beginning.
        for (size_t n = Parser::listCategories[i].listItems.size(); n < full.size(); ++n) fn(i, full[n]);
    }
}

}  // namespace

void Parser::LoadCurrentCategories() {
    auto& store = prefs();
    if (!store.hasKey(kReleaseKey)) {
        store.setInt(kReleaseKey, 0);
        store.save();
    }
    const int day = store.getInt(kReleaseKey);

    // The first call offers everything up to the stored day: on day 3, items of days 0 to 3 go in
    // and one of day 4 waits. It leaves materials alone.
    if (listCategories.empty()) {
        for (const auto& full : listFullCategories) {
            Category offered;
            offered.name = full.name;
            for (const auto& item : full.listItems)
                if (item->dayNotification <= day) offered.listItems.push_back(item);
            listCategories.push_back(std::move(offered));
        }
        return;
    }

    materials.clear();
    std::vector<std::pair<size_t, ItemPtr>> arrived;
    forEachNotOffered([&](size_t i, const ItemPtr& item) {
        // Takes the exact day only, so a call is needed after each one-day step. Repeating it on
        // the same day adds nothing, because the appended items now lie before the walk's start.
        if (item->dayNotification == day) arrived.emplace_back(i, item);
    });
    for (auto& [i, item] : arrived) {
        materials.push_back(item->thumbnail);
        store.setInt(kNewKeyPrefix + item->thumbnail, 1);
        store.save();
        item->isNew = true;
        listCategories[i].listItems.push_back(item);
    }
}

void Parser::SetNextMaterials() {
    const auto& store = prefs();
    // A missing key counts as day 0, so the next day is 1. Nothing is stored here, and before the
    // offered lists are built the walk finds no items.
    const int next = store.hasKey(kReleaseKey) ? store.getInt(kReleaseKey) + 1 : 1;
    materials.clear();
    forEachNotOffered([&](size_t, const ItemPtr& item) {
        if (item->dayNotification == next) materials.push_back(item->thumbnail);
    });
}
