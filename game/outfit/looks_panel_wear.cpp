// LooksPanel: keeping the current outfit as a look, wearing a look or an
// item of the closet.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/notifications/system_messaging.hpp"
#include "game/outfit/look_picture.hpp"
#include "game/outfit/looks_panel.hpp"
#include "game/outfit/wardrobe.hpp"
#include "game/photo/capture_rect.hpp"
#include "game/photo/photo_centre.hpp"
#include "game/photo/photo_capture.hpp"
#include "game/scene/main_class.hpp"

namespace {

constexpr int kDressLayer = 3;

// The part of the screen above the item strip.
constexpr float kAboveStrip = 0.72f;

// A square centred a little right of the model as photo mode centres its
// photo, from the top of the screen down to the item strip (on a screen
// taller than wide, centred on her as the photo is).
PhotoCapture::Rect modelSquare(eng::World& world, eng::Scene& scene) {
    const int sw = world.screenWidth(), sh = world.screenHeight();
    eng::GameObject* cameraObject = scene.find("Main Camera");
    const auto* camera = cameraObject ? cameraObject->getComponent<eng::Camera>() : nullptr;
    const eng::Vec2 onHer = PhotoCapture::photoCentre(scene, camera, sw, sh).point;
    PhotoCapture::Rect rect = PhotoCapture::captureRect(onHer.x, onHer.y, sw, sh);
    const int side = std::max(1, static_cast<int>(static_cast<float>(rect.side) * kAboveStrip));
    const int middleX = rect.left + rect.side / 2, middleY = rect.bottom + rect.side / 2;
    rect.left = std::clamp(middleX - side / 2, 0, std::max(0, sw - side));
    rect.bottom = sh > sw ? std::clamp(middleY - side / 2, 0, std::max(0, sh - side)) : std::max(0, sh - side);
    rect.side = side;
    return rect;
}

}  // namespace

void LooksPanel::SaveLook() {
    if (!open_ || !wardrobe_->available() || isSequenceRunning("SaveLook")) return;
    startSequence("SaveLook", SaveLookSequence(this));
}

eng::Sequence LooksPanel::SaveLookSequence(LooksPanel* self) {
    Look look;
    look.name = self->store.nextName(self->wardrobe_->labels().raw("lookName"));
    look.items = LooksStore::itemsOf(self->wardrobe_->entriesAsShown(), Parser::listCategories);
    // The frame the picture is read from is drawn without the interface
    // (the panel's holder sits in it), as photo mode hides its buttons.
    eng::GameObject* ui = self->gameObject().parent();
    eng::GameObject* hidden = ui ? ui : self->panel_;
    const bool wasShown = hidden->activeSelf();
    hidden->setActive(false);
    co_await eng::endOfFrame();
    look.picture = self->writePicture();
    hidden->setActive(wasShown);
    self->store.add(std::move(look));
    self->store.save(self->folder() / LooksStore::kFile);
    self->scrollRow_ = 0;
    self->refresh();
}

std::string LooksPanel::writePicture() {
    eng::World& world = eng::worldOf(*this);
    const eng::TexturePtr square = PhotoCapture::readSquare(world.renderer(), modelSquare(world, gameObject().scene()));
    const eng::TexturePtr small = square ? LookPicture::shrink(*square, kPictureSide) : nullptr;
    std::string error = "no picture was read";
    const std::string file = small ? LookPicture::save(*small, folder(), error) : std::string();
    if (file.empty()) eng::Log::error("LooksPanel: the look's picture was not saved (" + error + "); it shows none");
    return file;
}

bool LooksPanel::WearLook(size_t index) {
    if (index >= store.looks().size() || !wardrobe_->available()) return false;
    const Look& look = store.looks()[index];
    LookEntries worn = LooksStore::entriesOf(look, Parser::listCategories, Parser::listItemDressed);
    if (!worn.missing.empty()) {
        std::string names;
        for (const std::string& n : worn.missing) names += (names.empty() ? "" : ", ") + n;
        eng::Log::warning("LooksPanel: \"" + look.name + "\" names items the catalog no longer has: " + names +
                          "; the rest is worn");
        if (SystemMessaging::Show) SystemMessaging::Show->RegularMessage(wardrobe_->labels().text("missingItem") + " " + names);
    }
    return wardrobe_->WearEntries(std::move(worn.entries));
}

// One item on its layer; as a put-on, a top or a bottom takes off a dress
// (its layer then empty) and a dress covers the top and the bottom.
bool LooksPanel::WearClosetItem(const ItemRef& ref) {
    if (!wardrobe_->available() || ref.category < 0 || ref.category >= static_cast<int>(Parser::listCategories.size()))
        return false;
    const auto& items = Parser::listCategories[static_cast<size_t>(ref.category)].listItems;
    if (ref.position < 0 || ref.position >= static_cast<int>(items.size())) return false;
    const ItemPtr& item = items[static_cast<size_t>(ref.position)];
    std::vector<struct_ItemDressed> entries = Parser::listItemDressed;
    if (!item || !item->isFree || item->layerIndex < 0 || item->layerIndex >= static_cast<int>(entries.size())) return false;
    entries[static_cast<size_t>(item->layerIndex)] = {"item_" + std::to_string(ref.position), ref.category};
    if (item->listTypeToDisabled)
        for (const std::string& t : *item->listTypeToDisabled)
            if (t.size() > 2 && t.substr(t.size() - 2) == "_" + std::to_string(kDressLayer) && kDressLayer < static_cast<int>(entries.size()))
                entries[kDressLayer] = {"null", 0};
    return wardrobe_->WearEntries(std::move(entries));
}
