#pragma once
// The catalog and the worn outfit, held process-wide (a static class).
//
// Catalog: XmlCategories reads the catalog file into listFullCategories and
// builds the offered catalog listCategories (the items whose release has
// come, by the "dayNotification" preference). Later releases append their
// items at the ends of the categories and mark them new.
//
// Worn items: listItemDressed holds one entry per model layer; every change
// (AddListItem) rewrites the worn-items file at once, atomically.
//
// Also here: the camera presets of the model layers, the coin purchase and
// the named ad actions (ShowAd), and the flags other screens share.
//
// The world binds Parser to its preference store and folders when it is
// created (bind) after reset() has cleared everything.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "game/catalog/category.hpp"
#include "game/catalog/struct_item_dressed.hpp"

namespace eng {
class Prefs;
}

class Parser {
public:
    static constexpr const char* kCatalogFile = "XML/FinishSingleApp1.xml";
    static constexpr const char* kWornItemsFile = "DressedItem.txt";
    static constexpr const char* kDefaultWornItemsFile = "XML/DressedItem.txt";
    static constexpr const char* kReleaseKey = "dayNotification";
    static constexpr const char* kNewKeyPrefix = "new";
    static constexpr const char* kWornItemsSavedKey = "saveTxtDressed000";

    static std::vector<Category> listFullCategories;
    static std::vector<Category> listCategories;
    static std::vector<std::string> materials;
    static int currentCategory;
    static int onSalePercent;
    static bool isInterfaceBusy;
    static std::vector<struct_ItemDressed> listItemDressed;
    static std::optional<std::vector<eng::Vec3>> listCameraMove;

    // Catalog. XmlCategories answers false when the file was malformed: the
    // load stopped there (one log line names the file, the element and the
    // fault), the categories completed before it are kept and the offered
    // catalog is not built.
    static bool XmlCategories(std::string_view result, std::string_view fileName = kCatalogFile);
    static void LoadCurrentCategories();
    static void SetNextMaterials();
    static std::vector<Category>& getListCategories() { return listCategories; }
    // The item at `ind` of the open category; a blank record while none is
    // open (or, logged, when `ind` is outside it).
    static ItemPtr getItem(int ind);

    // Worn items. LoadListItem appends the entries of a worn-items text;
    // blank lines are dropped, and a line without "###" or whose category is
    // not a number is an empty layer ("null", 0), logged with its line number.
    static void LoadListItem(std::string_view result);
    // The entries of a worn-items text, by the same rules.
    static std::vector<struct_ItemDressed> readListItem(std::string_view result);
    // Makes the list one entry per model layer: missing layers start empty,
    // entries beyond the last layer are dropped; either is logged once.
    static void fitListToLayers(size_t layers);
    // Replaces the entry at `index` and writes the file; an index outside the
    // list is logged and changes nothing.
    static void AddListItem(const std::string& name, int cat, int index);
    // Writes the file atomically; false (logged, old file kept) on failure.
    static bool SaveListItem();
    // The file's text for the current list.
    static std::string wornItemsText();

    // Camera preset of a model layer (0 to 8), y lowered by 0.1.
    static eng::Vec3 getCameraVector(int index);

    // Coin purchase at the current sale price.
    static bool buyItem(const ItemPtr& tempItem);

    // Starts a named ad action through the service bridge.
    static void ShowAd(const std::string& akcija);

    static void bind(eng::Prefs* prefs, std::filesystem::path saveDir);
    static eng::Prefs& prefs();
    static const std::filesystem::path& saveDir() { return saveDir_; }
    static void reset();

private:
    static eng::Prefs* prefs_;
    static std::filesystem::path saveDir_;
};
