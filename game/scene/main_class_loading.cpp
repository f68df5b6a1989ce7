// MainClass: the loading sequences of the catalog, the model parts and the
// saved outfit (its garments' files fetched first where they are not here).
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/platform/web.hpp"
#include "engine/resources/resources.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/scene/item_files.hpp"
#include "game/scene/main_class.hpp"

namespace {

// The text of a data file, as ReadDataText leaves it.
struct DataText {
    std::optional<std::string> text;
    std::string why;   // no text: the path on disk, or the web's failure
};

// Reads a data file: a URL (the read-only folder inside a package) is fetched
// through the web while frames keep running, until the request is done; a
// path on disk is read at once, without waiting a frame.
eng::Sequence ReadDataText(eng::World* world, std::string path, DataText* out) {
    if (eng::contains(path, "://")) {
        const auto request = world->web().requestText(path);
        auto done = [request] { return request->done(); };
        co_await eng::until(done);
        out->text = request->text();
        out->why = request->failure();
        co_return;
    }
    out->text = eng::readFile(path);
    if (!out->text) out->why = path;
}

std::string contentPath(eng::World& world, const char* relative) {
    return eng::joinPath(world.options().contentDir.string(), relative);
}

// The text of a file of the read-only folder; none, logged once with why
// and what is `skipped`, when it cannot be read.
eng::Sequence ReadContentText(eng::World* world, const char* relative, const char* skipped, DataText* out) {
    co_await ReadDataText(world, contentPath(*world, relative), out);
    if (!out->text) eng::Log::error(std::string(relative) + ": cannot be read (" + out->why + "); " + skipped);
}

}  // namespace

eng::Sequence MainClass::ReadXMLItem(MainClass* self) {
    DataText catalog;
    co_await ReadContentText(&eng::worldOf(*self), Parser::kCatalogFile, "catalog not loaded", &catalog);
    if (!catalog.text || !Parser::XmlCategories(*catalog.text)) co_return;
    self->startSequence("ReadTxtItemDressed", ReadTxtItemDressed(self));
}

eng::Sequence MainClass::ReadXMLHideItem(MainClass* self) {
    DataText parts;
    co_await ReadContentText(&eng::worldOf(*self), HidePartOfGirl::kModelsFile, "model parts not loaded", &parts);
    if (!parts.text || !HidePartOfGirl::XmlModelsPart(*parts.text)) co_return;
    HidePartOfGirl::Disable("1_GEO_Odeca_Majica01");
    HidePartOfGirl::Disable("1_GEO_Odeca_Pantalone01");
}

namespace {

// The worn-items text to restore from: the writable copy once the first
// start has written it, else the shipped default. A writable copy that
// cannot be read (a folder in its place, no access) gives way to the
// default, logged.
eng::Sequence ReadWornItemsText(eng::World* world, bool saved, DataText* out) {
    const std::string writable = eng::joinPath(world->options().saveDir.string(), Parser::kWornItemsFile);
    std::error_code ec;
    if (saved && std::filesystem::exists(writable, ec)) {
        co_await ReadDataText(world, writable, out);
        if (out->text) co_return;
        eng::Log::error(std::string(Parser::kWornItemsFile) + ": cannot be read (" + out->why +
                        (std::filesystem::is_directory(writable, ec) ? " is a folder" : "") +
                        "); the default outfit is restored instead");
    }
    const std::string fallback = contentPath(*world, Parser::kDefaultWornItemsFile);
    co_await ReadDataText(world, fallback, out);
    if (!out->text)
        eng::Log::error(std::string(Parser::kWornItemsFile) + ": the default copy cannot be read (" + out->why +
                        "); every layer starts empty");
}

// The number of model layers: one per entry of listGameObject. A scene
// without layer objects falls back to the default copy's line count.
eng::Sequence CountModelLayers(eng::World* world, const MainClass* main, size_t* layers) {
    *layers = main->listGameObject.size();
    if (*layers > 0) co_return;
    DataText fallback;
    co_await ReadDataText(world, contentPath(*world, Parser::kDefaultWornItemsFile), &fallback);
    *layers = fallback.text ? Parser::readListItem(*fallback.text).size() : 0;
}

// The worn garments' files, fetched together where they are not here yet.
eng::Sequence FetchOutfitFiles(eng::World* world, const std::vector<struct_ItemDressed>& outfit,
                               std::shared_ptr<const eng::ContentRequest>* out) {
    std::vector<std::string> names;
    for (const auto& entry : outfit)
        if (ItemPtr item = itemNamed(entry.itemName, entry.category))
            for (std::string& name : garmentFiles(*item)) names.push_back(std::move(name));
    const auto request = world->resources().fetch(eachOnce(std::move(names)));
    *out = request;
    auto done = [request] { return request->done(); };
    co_await eng::until(done);
}

// False (logged) when a file of the entry's garment could not be fetched:
// it is not restored this time, and stays in the saved outfit.
bool outfitFilesHere(const struct_ItemDressed& entry, const eng::ContentRequest& files) {
    ItemPtr item = itemNamed(entry.itemName, entry.category);
    if (!item) return true;   // the put-on reports it
    bool here = true;
    for (const std::string& name : garmentFiles(*item))
        for (const auto& failure : files.failures())
            if (failure.name == name) {
                eng::Log::error(name + ": cannot be fetched (" + failure.why + "); the worn " + item->name +
                                " is not restored this time");
                here = false;
            }
    return here;
}

}  // namespace

eng::Sequence MainClass::ReadTxtItemDressed(MainClass* self) {
    eng::World* world = &eng::worldOf(*self);
    eng::Prefs& prefs = Parser::prefs();
    const bool saved = prefs.hasKey(Parser::kWornItemsSavedKey);
    DataText worn;
    co_await ReadWornItemsText(world, saved, &worn);
    Parser::LoadListItem(worn.text.value_or(""));
    // A damaged, short or overlong file still gives one entry per layer, so
    // every later change of a layer is recorded and the restore walk is short.
    size_t layers = 0;
    co_await CountModelLayers(world, self, &layers);
    Parser::fitListToLayers(layers);
    if (!saved) {
        Parser::AddListItem("null", 0, 0);
        prefs.setInt(Parser::kWornItemsSavedKey, 1);
        prefs.save();
    }
    const std::vector<struct_ItemDressed> outfit = Parser::listItemDressed;
    std::shared_ptr<const eng::ContentRequest> files;
    co_await FetchOutfitFiles(world, outfit, &files);
    for (const auto& entry : outfit) {
        if (entry.itemName == "null" || !outfitFilesHere(entry, *files)) continue;
        self->startSequence("IzaberiItem", IzaberiItem(self, entry.itemName, entry.category));
        co_await eng::endOfFrame();
    }
    self->isIncialSetItem = false;
    self->sinhronizedTimesAnimation();
    self->SetResetDugmiciAccessories();
}
