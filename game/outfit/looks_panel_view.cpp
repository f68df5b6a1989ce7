// LooksPanel: what the panel shows — the tabs, the look slots with their
// pictures and names, the delete question, the closet's rows.
#include <algorithm>
#include <filesystem>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/png.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/outfit/looks_panel.hpp"
#include "game/outfit/wardrobe.hpp"
#include "game/scene/item_files.hpp"
#include "game/scene/main_class.hpp"

namespace {

// Accepts a null object, so callers can pass the result of find() directly, and calls setActive
// only on a real change, so repeated refreshes do not switch objects needlessly.
void show(eng::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// A null object or one without a SpriteRenderer is skipped. A null texture is set as it is, so any
// fallback picture must be chosen by the caller.
void setSprite(eng::GameObject* o, eng::TexturePtr texture) {
    if (auto* sprite = o ? o->getComponent<eng::SpriteRenderer>() : nullptr) sprite->sprite = std::move(texture);
}

// A tab at full strength while chosen.
void setTab(eng::GameObject* tab, bool chosen) {
    // Only the alpha changes, so the tab keeps its own tint.
    if (auto* sprite = tab ? tab->getComponent<eng::SpriteRenderer>() : nullptr)
        sprite->color.a = chosen ? 1.0f : Wardrobe::kGreyAlpha + 0.3f;
}

}  // namespace

// Looks are counted in rows rounded up: 9 looks in 4 columns give (9 + 3) / 4 = 3 rows, and no
// looks give 0. The closet count reads closetRows_, which showCloset() fills.
int LooksPanel::rowCount() const {
    if (closetTab_) return static_cast<int>(closetRows_.size());
    return (static_cast<int>(store.looks().size()) + kLookColumns - 1) / kLookColumns;
}

// Loads a look's picture on first use and answers from pictures_ afterwards. An empty name means
// the look has no picture and returns null without a warning.
eng::TexturePtr LooksPanel::picture(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = pictures_.find(file);
    if (it != pictures_.end()) return it->second;
    eng::TexturePtr texture;
    if (const auto bytes = eng::readFile(folder() / file)) {
        texture = eng::decodePng(std::vector<uint8_t>(bytes->begin(), bytes->end()), file);
    }
    if (!texture) eng::Log::warning("LooksPanel: the picture " + file + " cannot be read; its slot shows none");
    // A failed load is cached too, as null, so the file is not read again and the warning is not
    // repeated at each refresh.
    return pictures_.emplace(file, texture).first->second;
}

// Redraws the panel from its fields, so call it after changing the tab, the scroll row, the
// question or the looks. While the panel is closed it does nothing.
void LooksPanel::refresh() {
    if (!panel_ || !open_) return;
    setTab(find("Looks tab"), !closetTab_);
    setTab(find("Closet tab"), closetTab_);
    show(find("Looks list"), !closetTab_);
    show(find("Closet list"), closetTab_);
    show(find("Look delete panel"), confirmIndex_ >= 0);
    if (closetTab_) showCloset();
    else showLooks();
}

void LooksPanel::showLooks() {
    eng::Resources& resources = eng::worldOf(*this).resources();
    const eng::TexturePtr blank = resources.loadTexture("UI/tile_bg");
    for (int k = 0; k < kLookSlots; ++k) {
        // Slots map to looks through the first visible row: with scrollRow_ 1, slot 2 shows look 1
        // * 4 + 2 = 6. Slots past the last look are hidden.
        const size_t index = static_cast<size_t>(scrollRow_ * kLookColumns + k);
        eng::GameObject* slot = find("Look slot_" + std::to_string(k));
        const bool used = index < store.looks().size();
        show(slot, used);
        if (!used || !slot) continue;
        const Look& look = store.looks()[index];
        const eng::TexturePtr pic = picture(look.picture);
        setSprite(slot, pic ? pic : blank);
        // The look being renamed keeps its label untouched, so a refresh in the middle of the
        // rename does not put the stored name back over it.
        if (static_cast<int>(index) != renameIndex_)
            wardrobe_->labels().setLabel(find("Look name tekst_" + std::to_string(k)), wardrobe_->labels().shown(look.name));
    }
}

// Rebuilds the rows from the catalog, the worn outfit and the visible layers each time, then fills
// the slots from the rows in view.
void LooksPanel::showCloset() {
    std::vector<bool> shown;
    for (const eng::GameObject* o : main_->listGameObject) shown.push_back(o && o->activeSelf());
    // Cosmetic layers have no object to hide: they always show.
    for (int L : {MainClass::kMakeUpLayer, MainClass::kEyesLayer, MainClass::kSkinLayer})
        if (L < static_cast<int>(shown.size())) shown[static_cast<size_t>(L)] = true;
    closetRows_ = Closet::rows(Closet::groups(Parser::listCategories, Parser::listItemDressed, shown), kClosetColumns);
    // Records what the rows were built from. closetShown_ takes the objects' own active flags
    // again, without the cosmetic layers forced on as in `shown`.
    closetOf_ = Parser::listItemDressed;
    closetShown_.clear();
    for (const eng::GameObject* o : main_->listGameObject) closetShown_.push_back(o && o->activeSelf());
    // The rebuilt list may be shorter than before, so the scroll is clamped before anything below
    // uses it: 5 rows allow at most row 2, and 3 or fewer allow only row 0.
    scrollRow_ = std::min(scrollRow_, std::max(0, static_cast<int>(closetRows_.size()) - kClosetRows));
    eng::Resources& resources = eng::worldOf(*this).resources();
    // Thumbnails still on their way fill in when they come (once: the
    // refresh then shows what it has).
    std::vector<std::string> thumbnails;
    // Only the rows in view are asked for, not the whole closet.
    for (int r = 0; r < kClosetRows && static_cast<size_t>(scrollRow_ + r) < closetRows_.size(); ++r)
        for (const ClosetItem& item : closetRows_[static_cast<size_t>(scrollRow_ + r)].items)
            thumbnails.push_back(thumbnailFile(item.thumbnail));
    const auto request = resources.fetch(thumbnails);
    // One waiting sequence is enough, since its refresh covers whatever is in view by then. The
    // flags are tested when the fetch ends, because the panel may have been closed or switched to
    // the looks meanwhile.
    if (!request->done() && !isSequenceRunning("ClosetThumbnails"))
        startSequence("ClosetThumbnails", WhenFetched(request, [this] { if (open_ && closetTab_) refresh(); }));
    for (int r = 0; r < kClosetRows; ++r) {
        const size_t row = static_cast<size_t>(scrollRow_ + r);
        const bool hasRow = row < closetRows_.size();
        eng::GameObject* title = find("Closet naslov_" + std::to_string(r));
        show(title, hasRow);
        if (hasRow) {
            auto* mesh = title ? title->getComponent<eng::TextMesh>() : nullptr;
            // The label is set only when the title differs from the text on show, so refreshing an
            // unchanged row leaves it alone.
            if (mesh && mesh->text != closetRows_[row].title) wardrobe_->labels().setLabel(title, closetRows_[row].title);
        }
        for (int c = 0; c < kClosetColumns; ++c) {
            // Slots are numbered across the rows: row 2, column 3 is "Closet slot_13".
            eng::GameObject* slot = find("Closet slot_" + std::to_string(r * kClosetColumns + c));
            // hasRow must be tested first, as it keeps closetRows_[row] from being indexed past
            // its end.
            const bool used = hasRow && static_cast<size_t>(c) < closetRows_[row].items.size();
            show(slot, used);
            if (!used || !slot) continue;
            const ClosetItem& item = closetRows_[row].items[static_cast<size_t>(c)];
            // The catalog's thumbnail picture, named without its ".png".
            const std::string thumb = item.thumbnail.size() > 4 ? item.thumbnail.substr(0, item.thumbnail.size() - 4)
                                                                : item.thumbnail;
            // For example, "Thumb_Dress_002.png" is loaded as "ThumbMaterial/Thumb_Dress_002".
            setSprite(slot, resources.loadTexture("ThumbMaterial/" + thumb));
            // The mark is looked up inside the slot, not by name over the panel, because each slot
            // has its own "Nosi".
            show(slot->find("Nosi"), item.worn);
        }
    }
}

// Built from the looks in memory, not from the file. The fields of a look match
// LooksStore::toJson(), but there is no "format" key, so a field added there has to be added here
// as well.
eng::Json LooksPanel::storeJson() const {
    eng::Json looks = eng::Json::array();
    for (const Look& look : store.looks()) {
        eng::Json items = eng::Json::array();
        for (const LookItem& i : look.items) items.push_back({{"layer", i.layer}, {"thumbnail", i.thumbnail}, {"name", i.name}});
        looks.push_back({{"name", look.name}, {"picture", look.picture}, {"items", std::move(items)}});
    }
    return eng::Json{{"looks", std::move(looks)}};
}

// The closet part lists every row in closetRows_, not just those scrolled into view. For
// "confirmDelete" and "renaming", -1 means that none is in progress.
eng::Json LooksPanel::dumpState() const {
    eng::Json closet = eng::Json::array();
    for (const ClosetRow& row : closetRows_) {
        eng::Json items = eng::Json::array();
        for (const ClosetItem& i : row.items) items.push_back({{"name", i.name}, {"worn", i.worn}});
        closet.push_back({{"title", row.title}, {"items", std::move(items)}});
    }
    return eng::Json{{"open", open_},         {"tab", closetTab_ ? "closet" : "looks"},
                     {"scrollRow", scrollRow_}, {"confirmDelete", confirmIndex_},
                     {"renaming", renameIndex_}, {"closetRows", std::move(closet)}};
}
