// Wardrobe: taking the outfit from the scene and putting one back on.
#include <algorithm>
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/outfit/wardrobe.hpp"
#include "game/scene/item_files.hpp"
#include "game/scene/main_class.hpp"

namespace {

constexpr int kDressLayer = 3, kTopLayer = 1, kBottomLayer = 2;

bool isCosmetic(int layer) {
    return layer == MainClass::kMakeUpLayer || layer == MainClass::kEyesLayer || layer == MainClass::kSkinLayer;
}

std::filesystem::path wornItemsPath() { return Parser::saveDir() / Parser::kWornItemsFile; }

eng::Renderer3D* takeOffRenderer(MainClass& main, int child) {
    eng::GameObject* button = main.resetAccessories && child < main.resetAccessories->childCount()
                                  ? main.resetAccessories->child(child) : nullptr;
    return button ? button->getComponent<eng::Renderer3D>() : nullptr;
}

// The catalog item an entry names; none for "null" or a name the catalog lacks.
ItemPtr itemOf(const struct_ItemDressed& entry) {
    if (entry.itemName == "null") return nullptr;
    const auto pieces = eng::split(entry.itemName, "_");
    const auto n = pieces.size() >= 2 ? eng::parseInt(pieces[1]) : std::nullopt;
    if (!n || entry.category < 0 || entry.category >= static_cast<int>(Parser::listCategories.size())) return nullptr;
    const auto& items = Parser::listCategories[entry.category].listItems;
    return *n >= 0 && *n < static_cast<int>(items.size()) ? items[*n] : nullptr;
}

std::optional<ItemRef> refOf(const struct_ItemDressed& entry) {
    if (!itemOf(entry)) return std::nullopt;
    const auto pieces = eng::split(entry.itemName, "_");
    return ItemRef{entry.category, *eng::parseInt(pieces[1])};
}

struct_ItemDressed entryOf(const ItemRef& ref) { return {"item_" + std::to_string(ref.position), ref.category}; }

}  // namespace

OutfitState Wardrobe::capture() const {
    OutfitState s;
    s.entries = Parser::listItemDressed;
    for (const eng::GameObject* o : main_->listGameObject)
        s.layers.push_back(o ? LayerLook{o->name(), o->activeSelf()} : LayerLook{});
    if (main_->matTelo) s.cosmetics.skin = main_->matTelo->color();
    if (main_->matGlava) s.cosmetics.head = main_->matGlava->color();
    if (main_->matOci) s.cosmetics.eyes = main_->matOci->mainTexture();
    if (main_->matGlava) s.cosmetics.makeUp = main_->matGlava->getTexture("_DecalTex");
    for (int i = 0; i < 4; ++i)
        if (auto* r = takeOffRenderer(*main_, i)) s.takeOffButtons[i] = r->enabled();
    s.fileBytes = eng::readFile(wornItemsPath());
    return s;
}

// The same comparison as OutfitState::sameOutfit, on the live scene and
// without copying it (this runs every frame).
bool Wardrobe::liveMatches(const OutfitState& o) const {
    if (o.entries != Parser::listItemDressed || o.layers.size() != main_->listGameObject.size()) return false;
    for (size_t i = 0; i < o.layers.size(); ++i) {
        const eng::GameObject* g = main_->listGameObject[i];
        if (!g ? !o.layers[i].name.empty() : g->name() != o.layers[i].name || g->activeSelf() != o.layers[i].active)
            return false;
    }
    if (main_->matTelo && main_->matTelo->color() != o.cosmetics.skin) return false;
    if (main_->matGlava && main_->matGlava->color() != o.cosmetics.head) return false;
    if (main_->matOci && main_->matOci->mainTexture() != o.cosmetics.eyes) return false;
    if (main_->matGlava && main_->matGlava->getTexture("_DecalTex") != o.cosmetics.makeUp) return false;
    for (int i = 0; i < 4; ++i)
        if (auto* r = takeOffRenderer(*main_, i); r && r->enabled() != o.takeOffButtons[i]) return false;
    return true;
}

// Layers whose entry changes (and, exactly, layers not holding the object
// they held) get their item put on again; an emptied layer is only hidden.
void Wardrobe::putOnDiffering(const OutfitState& target, bool exact, std::vector<int>& layers) const {
    for (size_t L = 0; L < target.entries.size() && L < Parser::listItemDressed.size(); ++L) {
        const struct_ItemDressed& want = target.entries[L];
        if (want.itemName == "null") continue;
        bool differs = !(want == Parser::listItemDressed[L]);
        if (exact && !differs && L < target.layers.size() && L < main_->listGameObject.size() &&
            main_->listGameObject[L] && main_->listGameObject[L]->name() != target.layers[L].name)
            differs = true;
        if (differs) layers.push_back(static_cast<int>(L));
    }
}

namespace {

// The garment files of the layers of `target` to put on.
std::vector<std::string> filesToWear(const OutfitState& target, const std::vector<int>& layers) {
    std::vector<std::string> names;
    for (int L : layers)
        if (ItemPtr item = itemOf(target.entries[static_cast<size_t>(L)]))
            for (std::string& name : garmentFiles(*item)) names.push_back(std::move(name));
    return eachOnce(std::move(names));
}

// The layers among `layers` whose garment has a file among `failed`.
std::vector<int> layersMissing(const OutfitState& target, const std::vector<int>& layers,
                               const std::vector<std::string>& failed) {
    std::vector<int> out;
    for (int L : layers) {
        ItemPtr item = itemOf(target.entries[static_cast<size_t>(L)]);
        if (!item) continue;
        for (const std::string& name : garmentFiles(*item))
            if (std::find(failed.begin(), failed.end(), name) != failed.end()) {
                out.push_back(L);
                break;
            }
    }
    return out;
}

bool contains(const std::vector<int>& layers, int L) { return std::find(layers.begin(), layers.end(), L) != layers.end(); }

}  // namespace

eng::Sequence Wardrobe::Wear(Wardrobe* self, OutfitState target, std::optional<size_t> stepFrom) {
    MainClass* main = self->main_;
    const bool exact = stepFrom.has_value();
    self->applying_ = true;
    // The put-on of the restore at start: items looked up in their own
    // category, no feedback, nothing written while it runs.
    main->isIncialSetItem = true;
    // Meanwhile a tap on the strip puts nothing on (as while it is refilled):
    // it would be lost under the outfit set below.
    const int stripCategory = main->stripCategory;
    main->stripCategory = -1;
    auto finish = [self, main, stripCategory] {
        main->isIncialSetItem = false;
        // Unless a category change refills the strip and sets it itself.
        if (main->stripCategory == -1 && !main->isSequenceRunning("UbaciKategoriju")) main->stripCategory = stripCategory;
        self->applying_ = false;
    };
    std::vector<int> layers;
    self->putOnDiffering(target, exact, layers);
    // Every garment's files first. A step of the history is worn whole or
    // not at all (she keeps what she wears and the history stays where it
    // was, so the step can be tried again); an outfit from entries leaves
    // a layer whose garment cannot be fetched as it was, and says so.
    FetchedFiles files;
    co_await FetchFiles(&eng::worldOf(*self), filesToWear(target, layers),
                        exact ? "the outfit step is not put on; she keeps what she wears"
                              : "its garment is not put on; the layer keeps what it wore", &files);
    const std::vector<int> missing = layersMissing(target, layers, files.failed);
    if (exact && !missing.empty()) {
        while (self->history.position() < *stepFrom && self->history.redo()) {}
        while (self->history.position() > *stepFrom && self->history.undo()) {}
        finish();
        co_return;
    }
    for (int L : missing) target.entries[static_cast<size_t>(L)] = Parser::listItemDressed[static_cast<size_t>(L)];
    std::erase_if(layers, [&](int L) { return contains(missing, L); });
    for (int L : layers) {
        const struct_ItemDressed& entry = target.entries[static_cast<size_t>(L)];
        main->startSequence("IzaberiItem", MainClass::IzaberiItem(main, entry.itemName, entry.category));
        co_await eng::endOfFrame();
    }
    while (main->isSequenceRunning("IzaberiItem")) co_await eng::nextFrame();
    if (!exact) self->keepWhatStayed(target, layers);

    std::vector<LayerLook> shown = exact ? target.layers : self->layersFromEntries(target.entries);
    self->showLayers(shown);
    self->setCosmetics(exact ? target.cosmetics : self->cosmeticsFromEntries(target.entries));
    self->setTakeOffButtons(exact ? target.takeOffButtons : self->takeOffButtonsFromLayers());
    Parser::listItemDressed = target.entries;
    if (exact) self->writeWornItems(target.fileBytes);
    else Parser::SaveListItem();
    finish();
    main->sinhronizedTimesAnimation();
    // What is on screen now is the step: a new one, or the one moved to.
    if (exact) self->history.amendCurrent(self->capture());
    else if (!self->history.current() || !self->liveMatches(*self->history.current())) self->history.commit(self->capture());
}

// A garment layer that does not hold its new item's model (the put-on could
// not build it) keeps the entry of what it still wears.
void Wardrobe::keepWhatStayed(OutfitState& target, const std::vector<int>& layers) const {
    for (int L : layers) {
        ItemPtr item = itemOf(target.entries[static_cast<size_t>(L)]);
        if (!item || isCosmetic(L) || L >= static_cast<int>(main_->listGameObject.size())) continue;
        const eng::GameObject* worn = main_->listGameObject[static_cast<size_t>(L)];
        const std::string model = item->model.substr(item->model.find_last_of('/') + 1);
        if (!worn || worn->name() != model) target.entries[static_cast<size_t>(L)] = Parser::listItemDressed[static_cast<size_t>(L)];
    }
}

// A layer is shown when it holds the object it should show; anything else
// on it (a garment that replaced the one to show, a placeholder) is hidden.
void Wardrobe::showLayers(const std::vector<LayerLook>& layers) {
    for (size_t L = 0; L < layers.size() && L < main_->listGameObject.size(); ++L) {
        eng::GameObject* worn = main_->listGameObject[L];
        if (!worn) continue;
        const bool show = layers[L].active && (layers[L].name.empty() || worn->name() == layers[L].name);
        if (show == worn->activeSelf()) continue;
        if (show) HidePartOfGirl::Disable(worn->name());
        else HidePartOfGirl::Enable(worn->name());
        worn->setActive(show);
    }
}

// As the restore at start shows a list: each worn layer in order, hiding
// the layers its item conflicts with; empty layers hidden.
std::vector<LayerLook> Wardrobe::layersFromEntries(const std::vector<struct_ItemDressed>& entries) const {
    std::vector<LayerLook> out(main_->listGameObject.size());
    for (size_t L = 0; L < entries.size() && L < out.size(); ++L) {
        ItemPtr item = itemOf(entries[L]);
        if (isCosmetic(static_cast<int>(L))) continue;
        // An empty layer still holding the scene's own garment keeps it on,
        // as the restore at start leaves it.
        const eng::GameObject* now = main_->listGameObject[L];
        if (!item && now && L < sceneLayerNames_.size() && now->name() == sceneLayerNames_[L] &&
            now->name().rfind("empty", 0) != 0)
            out[L].active = true;
        if (!item) continue;
        out[L].active = true;
        if (!item->listTypeToDisabled) continue;
        for (const std::string& t : *item->listTypeToDisabled) {
            const auto pieces = eng::split(t, "_");
            const auto n = pieces.size() >= 2 ? eng::parseInt(pieces[1]) : std::nullopt;
            if (n && *n >= 0 && *n < static_cast<int>(out.size())) out[*n].active = false;
        }
    }
    return out;
}

Cosmetics Wardrobe::cosmeticsFromEntries(const std::vector<struct_ItemDressed>& entries) const {
    Cosmetics c = capture().cosmetics;
    const auto empty = [&](int layer) {
        return layer >= static_cast<int>(entries.size()) || entries[static_cast<size_t>(layer)].itemName == "null";
    };
    if (empty(MainClass::kSkinLayer)) {
        c.skin = defaults_.skin;
        c.head = defaults_.head;
    }
    if (empty(MainClass::kEyesLayer)) c.eyes = defaults_.eyes;
    if (empty(MainClass::kMakeUpLayer)) c.makeUp = defaults_.makeUp;
    return c;
}

void Wardrobe::setCosmetics(const Cosmetics& c) {
    if (main_->matTelo) main_->matTelo->setColor(c.skin);
    if (main_->matGlava) main_->matGlava->setColor(c.head);
    if (main_->matOci) main_->matOci->setMainTexture(c.eyes);
    if (main_->matGlava) main_->matGlava->setTexture("_DecalTex", c.makeUp);
}

void Wardrobe::setTakeOffButtons(const std::array<bool, 4>& on) {
    for (int i = 0; i < 4; ++i)
        if (auto* r = takeOffRenderer(*main_, i)) r->setEnabled(on[static_cast<size_t>(i)]);
}

// A button shows while its layer shows a worn item (not a placeholder).
std::array<bool, 4> Wardrobe::takeOffButtonsFromLayers() const {
    std::array<bool, 4> on{};
    const int layerOfButton[4] = {8, 7, 6, 4};
    for (int i = 0; i < 4; ++i) {
        const int L = layerOfButton[i];
        const eng::GameObject* worn = L < static_cast<int>(main_->listGameObject.size()) ? main_->listGameObject[L] : nullptr;
        on[static_cast<size_t>(i)] = worn && worn->activeSelf() && worn->name().rfind("empty", 0) != 0;
    }
    return on;
}

void Wardrobe::writeWornItems(const std::optional<std::string>& bytes) const {
    std::error_code ec;
    if (!bytes) {
        std::filesystem::remove(wornItemsPath(), ec);
        return;
    }
    std::string error;
    if (!eng::writeFileAtomic(wornItemsPath(), *bytes, &error))
        eng::Log::error(std::string(Parser::kWornItemsFile) + " not written (" + error + "); the previous file stays");
}

// A whole outfit from the decks: every garment layer and cosmetic that has
// items to wear, and either a dress or a top with a bottom.
std::vector<struct_ItemDressed> Wardrobe::randomEntries() {
    std::vector<struct_ItemDressed> entries = Parser::listItemDressed;
    const auto available = OutfitDecks::availableByLayer();
    const auto has = [&](int L) { return available.count(L) && !available.at(L).empty(); };
    const auto drawInto = [&](int L) {
        if (L < 0 || L >= static_cast<int>(entries.size()) || !has(L)) return;
        if (auto ref = decks.draw(L, available.at(L), refOf(entries[static_cast<size_t>(L)]), rng_))
            entries[static_cast<size_t>(L)] = entryOf(*ref);
    };
    const bool separates = has(kTopLayer) && has(kBottomLayer);
    const bool dress = has(kDressLayer) && (!separates || rng_() % 2 == 0);
    for (const auto& [L, items] : available) {
        if (L == kTopLayer || L == kBottomLayer || L == kDressLayer) continue;
        drawInto(L);
    }
    if (dress) {
        drawInto(kDressLayer);
    } else if (separates) {
        drawInto(kTopLayer);
        drawInto(kBottomLayer);
        if (kDressLayer < static_cast<int>(entries.size())) entries[kDressLayer] = {"null", 0};
    }
    return entries;
}

// What each layer wears by catalog item, how many of them are paid items
// the player does not own (which nothing here may put on), and the layers
// whose shown object is not what their entry names (the file would not say
// what is on screen).
eng::Json Wardrobe::wornJson() const {
    eng::Json worn = eng::Json::array();
    eng::Json mismatched = eng::Json::array();
    int notOwned = 0;
    for (size_t L = 0; L < Parser::listItemDressed.size(); ++L) {
        ItemPtr item = itemOf(Parser::listItemDressed[L]);
        if (item) {
            if (!item->isFree) ++notOwned;
            worn.push_back({{"layer", L}, {"name", item->name}, {"thumbnail", item->thumbnail}, {"owned", item->isFree}});
        }
        const eng::GameObject* shown = L < main_->listGameObject.size() ? main_->listGameObject[L] : nullptr;
        if (isCosmetic(static_cast<int>(L)) || !shown || !shown->activeSelf()) continue;
        const std::string expected = item ? item->model.substr(item->model.find_last_of('/') + 1)
                                          : (L < sceneLayerNames_.size() ? sceneLayerNames_[L] : std::string());
        if (shown->name() != expected && !(!item && shown->name().rfind("empty", 0) == 0)) mismatched.push_back(L);
    }
    return eng::Json{{"worn", std::move(worn)}, {"notOwned", notOwned}, {"mismatched", std::move(mismatched)}};
}

std::vector<struct_ItemDressed> Wardrobe::entriesAsShown() const {
    std::vector<struct_ItemDressed> entries = Parser::listItemDressed;
    for (size_t L = 0; L < entries.size() && L < main_->listGameObject.size(); ++L) {
        const eng::GameObject* worn = main_->listGameObject[L];
        if (entries[L].itemName != "null" || !worn || !worn->activeSelf() || worn->name().rfind("empty", 0) == 0) continue;
        for (size_t c = 0; c < Parser::listCategories.size() && entries[L].itemName == "null"; ++c) {
            const auto& items = Parser::listCategories[c].listItems;
            for (size_t p = 0; p < items.size(); ++p)
                if (items[p] && items[p]->isFree && items[p]->layerIndex == static_cast<int>(L) && items[p]->model == worn->name()) {
                    entries[L] = {"item_" + std::to_string(p), static_cast<int>(c)};
                    break;
                }
        }
    }
    return entries;
}
