// MainClass: the loading sequences of the catalog, the model parts and the
// saved outfit.
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/platform/web.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/scene/main_class.hpp"

namespace {

// The whole text of a data file: fetched when the path is a URL (the
// read-only folder inside a package), read from disk otherwise.
std::optional<std::string> readDataText(eng::World& world, const std::string& path) {
    if (eng::contains(path, "://")) return world.web().fetchText(path);
    return eng::readFile(path);
}

std::string contentPath(eng::World& world, const char* relative) {
    return eng::joinPath(world.options().contentDir.string(), relative);
}

// The text of a file of the read-only folder; none, logged with what is
// `skipped`, when it cannot be read.
std::optional<std::string> readContentText(eng::World& world, const char* relative, const char* skipped) {
    const std::string path = contentPath(world, relative);
    auto text = readDataText(world, path);
    if (!text) eng::Log::error(std::string(relative) + ": cannot be read (" + path + "); " + skipped);
    return text;
}

}  // namespace

eng::Sequence MainClass::ReadXMLItem(MainClass* self) {
    const auto text = readContentText(eng::worldOf(*self), Parser::kCatalogFile, "catalog not loaded");
    if (!text || !Parser::XmlCategories(*text)) co_return;
    self->startSequence("ReadTxtItemDressed", ReadTxtItemDressed(self));
}

eng::Sequence MainClass::ReadXMLHideItem(MainClass* self) {
    const auto text = readContentText(eng::worldOf(*self), HidePartOfGirl::kModelsFile, "model parts not loaded");
    if (!text || !HidePartOfGirl::XmlModelsPart(*text)) co_return;
    HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
    HidePartOfGirl::Disable("1_GEO_Odeca_Pantalone01");
}

namespace {

// The worn-items text to restore from: the writable copy once the first
// start has written it, else the shipped default. A writable copy that
// cannot be read (a folder in its place, no access) gives way to the
// default, logged.
std::optional<std::string> wornItemsText(eng::World& world, bool saved) {
    const std::string writable = eng::joinPath(world.options().saveDir.string(), Parser::kWornItemsFile);
    const std::string fallback = contentPath(world, Parser::kDefaultWornItemsFile);
    std::error_code ec;
    if (saved && std::filesystem::exists(writable, ec)) {
        if (auto text = readDataText(world, writable)) return text;
        eng::Log::error(std::string(Parser::kWornItemsFile) + ": cannot be read (" + writable +
                        (std::filesystem::is_directory(writable, ec) ? " is a folder" : "") +
                        "); the default outfit is restored instead");
    }
    auto text = readDataText(world, fallback);
    if (!text) eng::Log::error(std::string(Parser::kWornItemsFile) + ": the default copy cannot be read (" +
                               fallback + "); every layer starts empty");
    return text;
}

// The number of model layers: one per entry of listGameObject. A scene
// without layer objects falls back to the default copy's line count.
size_t modelLayers(eng::World& world, const MainClass& main) {
    if (!main.listGameObject.empty()) return main.listGameObject.size();
    const auto fallback = readDataText(world, contentPath(world, Parser::kDefaultWornItemsFile));
    return fallback ? Parser::readListItem(*fallback).size() : 0;
}

}  // namespace

eng::Sequence MainClass::ReadTxtItemDressed(MainClass* self) {
    eng::World& world = eng::worldOf(*self);
    eng::Prefs& prefs = Parser::prefs();
    const bool saved = prefs.hasKey(Parser::kWornItemsSavedKey);
    const auto text = wornItemsText(world, saved);
    Parser::LoadListItem(text.value_or(""));
    // A damaged, short or overlong file still gives one entry per layer, so
    // every later change of a layer is recorded and the restore walk is short.
    Parser::fitListToLayers(modelLayers(world, *self));
    if (!saved) {
        Parser::AddListItem("null", 0, 0);
        prefs.setInt(Parser::kWornItemsSavedKey, 1);
        prefs.save();
    }
    const std::vector<struct_ItemDressed> outfit = Parser::listItemDressed;
    for (const auto& entry : outfit) {
        if (entry.itemName == "null") continue;
        self->startSequence("IzaberiItem", IzaberiItem(self, entry.itemName, entry.category));
        co_await eng::endOfFrame();
    }
    self->isIncialSetItem = false;
    self->sinhronizedTimesAnimation();
    self->SetResetDugmiciAccessories();
}
