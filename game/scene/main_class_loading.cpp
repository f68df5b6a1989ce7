// MainClass: the loading sequences of the catalog, the model parts and the
// saved outfit.
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/platform/web.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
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

}  // namespace

eng::Sequence MainClass::ReadXMLItem(MainClass* self) {
    const std::string path = contentPath(self->world(), Parser::kCatalogFile);
    const auto text = readDataText(self->world(), path);
    if (!text) {
        eng::Log::error(std::string(Parser::kCatalogFile) + ": cannot be read (" + path + "); catalog not loaded");
        co_return;
    }
    if (!Parser::XmlCategories(*text)) co_return;
    self->startSequence("ReadTxtItemDressed", ReadTxtItemDressed(self));
}

eng::Sequence MainClass::ReadXMLHideItem(MainClass* self) {
    const std::string path = contentPath(self->world(), HidePartOfGirl::kModelsFile);
    const auto text = readDataText(self->world(), path);
    if (!text) {
        eng::Log::error(std::string(HidePartOfGirl::kModelsFile) + ": cannot be read (" + path + "); model parts not loaded");
        co_return;
    }
    if (!HidePartOfGirl::XmlModelsPart(*text)) co_return;
    HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
    HidePartOfGirl::Disable("1_GEO_Odeca_Pantalone01");
}

eng::Sequence MainClass::ReadTxtItemDressed(MainClass* self) {
    eng::World& world = self->world();
    eng::Prefs& prefs = Parser::prefs();
    const bool saved = prefs.hasKey(Parser::kWornItemsSavedKey);
    const std::string writable = eng::joinPath(world.options().saveDir.string(), Parser::kWornItemsFile);
    const std::string path = saved && eng::fileExists(writable) ? writable
                                                                : contentPath(world, Parser::kDefaultWornItemsFile);
    const auto text = readDataText(world, path);
    if (!text) eng::Log::error("DressedItem.txt: cannot be read (" + path + "); no outfit to restore");
    Parser::LoadListItem(text.value_or(""));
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
