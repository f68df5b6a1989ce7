#pragma once
// Saved looks: outfits the player keeps by name, newest first, with a square
// picture of the model each. They live in the writable folder in one JSON
// file of the game's own (kFile), written atomically after every change:
//
//   {"format": 1, "looks": [{"name": "Look 2", "picture": "Look_2.png",
//     "items": [{"layer": 3, "thumbnail": "Thumb_Dress_002.png",
//                "name": "T-shirt dress - navy stripes"}, …]}, …]}
//
// An item is kept by its thumbnail, the catalog's lasting identity of an
// item; its name is only for telling the player which item is gone.
// Reading: a missing file is no looks; a file that is not such JSON is
// logged, kept beside as kFile + ".bad" and read as no looks; a look or an
// item that is damaged is skipped, logged, and the rest is read.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "game/catalog/category.hpp"
#include "game/catalog/struct_item_dressed.hpp"

struct LookItem {
    int layer = 0;
    std::string thumbnail;
    std::string name;
    bool operator==(const LookItem&) const = default;
};

struct Look {
    std::string name;
    std::string picture;   // file name in the writable folder; empty: none
    std::vector<LookItem> items;
    bool operator==(const Look&) const = default;
};

// A look as worn-items entries: each layer it names holds its item, the
// layers it does not name are empty; a layer whose item the catalog lacks
// (or the player does not own) keeps its entry of `base`.
struct LookEntries {
    std::vector<struct_ItemDressed> entries;
    std::vector<std::string> missing;   // names of the items the catalog lacks
};

class LooksStore {
public:
    static constexpr const char* kFile = "Looks.json";
    static constexpr int kFormat = 1;

    // Reads `file` (see above); false when it was damaged.
    bool load(const std::filesystem::path& file);
    // Writes the looks to `file` atomically; false (logged) when it could not.
    bool save(const std::filesystem::path& file) const;

    const std::vector<Look>& looks() const { return looks_; }
    // Puts `look` first (the newest).
    void add(Look look);
    // False when `index` is outside the list.
    bool remove(size_t index);
    bool rename(size_t index, std::string name);
    // "<prefix> N": one more than the highest N of the looks so named.
    std::string nextName(std::string_view prefix) const;

    static eng::Json toJson(const std::vector<Look>& looks);
    // The looks of a parsed file; `problems` counts what was skipped.
    static std::vector<Look> fromJson(const eng::Json& json, int& problems);

    // The items of the outfit `entries` as a look's items (empty layers left out).
    static std::vector<LookItem> itemsOf(const std::vector<struct_ItemDressed>& entries,
                                         const std::vector<Category>& catalog);
    static LookEntries entriesOf(const Look& look, const std::vector<Category>& catalog,
                                 std::vector<struct_ItemDressed> base);

private:
    std::vector<Look> looks_;
};
