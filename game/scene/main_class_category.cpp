// MainClass: the category bar (opening a category refills the strip once
// its thumbnails are here).
#include "engine/anim/animation.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scene/item_files.hpp"
#include "game/scene/main_class.hpp"
#include "game/scroller/item_strip.hpp"

namespace {

eng::Animation* animationOf(eng::GameObject* object) { return object ? object->getComponent<eng::Animation>() : nullptr; }

// Photo mode is on while the leave-photo-mode button shows.
bool photoModeOn(eng::Scene& scene) {
    eng::GameObject* close = scene.find("ScreenShotClose");
    auto* renderer = close ? close->getComponent<eng::Renderer3D>() : nullptr;
    return renderer && renderer->enabled();
}

// Asks for the files of category `index`: the request of its thumbnails
// is returned; its garments' files are fetched beside it.
std::shared_ptr<const eng::ContentRequest> categoryFiles(eng::Resources& resources, int index) {
    std::vector<std::string> thumbnails, garments;
    for (const ItemPtr& item : Parser::listCategories[index].listItems) {
        if (!item) continue;
        thumbnails.push_back(thumbnailFile(item->thumbnail));
        for (std::string& name : garmentFiles(*item)) garments.push_back(std::move(name));
    }
    auto request = resources.fetch(eachOnce(std::move(thumbnails)));
    resources.fetch(eachOnce(std::move(garments)));
    return request;
}

}  // namespace

eng::Sequence MainClass::UbaciKategoriju(MainClass* self, int index) {
    const bool valid = index >= 0 && index < static_cast<int>(Parser::listCategories.size()) &&
                       index < static_cast<int>(self->lisCategoryButtons.size()) && self->lisCategoryButtons[index];
    if (!valid) {
        self->logOnce("MainClass: category " + std::to_string(index) + " has no button or no catalog entry");
        co_return;
    }
    // The category's files are fetched while its button animates, where
    // they are not here yet: the strip waits for its thumbnails; a put-on
    // waits for its own garment's, which are on their way from now.
    const auto thumbnails = categoryFiles(eng::worldOf(*self).resources(), index);
    if (auto* trail = animationOf(self->go_TrailCategory)) trail->play();
    self->isFreeToTapCategory = false;
    ItemStrip* strip = self->scroller;
    if (!strip) self->notAvailable("HorizontalMultyScroll.go_scrollHolder");
    eng::GameObject* holder = strip ? strip->scrollHolder() : nullptr;
    auto& scene = self->gameObject().scene();

    bool isCategoryLessZero = false;
    if (self->currentCategory < 0) {
        if (auto* anim = animationOf(holder)) anim->play();
        isCategoryLessZero = true;
    } else {
        eng::GameObject* open = self->currentCategory < static_cast<int>(self->lisCategoryButtons.size())
                                    ? self->lisCategoryButtons[self->currentCategory] : nullptr;
        if (auto* anim = animationOf(open)) anim->play("dugme pretisnuto nestalo", 1, -1);
        if (!photoModeOn(scene))
            if (auto* anim = animationOf(holder)) anim->play("anim_scrollHolder", 0.9999f, -1);
    }
    self->stripCategory = -1;
    self->currentCategory = index;
    Parser::currentCategory = index;
    eng::GameObject* go_tempKategorija = self->lisCategoryButtons[index];
    if (auto* anim = animationOf(go_tempKategorija)) anim->play("dugme pretisnuto nestalo", 0, 1);

    co_await WaitForAnimation2(self->go_TrailCategory);
    // A thumbnail that cannot be fetched is reported by the tile showing it.
    auto thumbnailsHere = [thumbnails] { return thumbnails->done(); };
    co_await eng::until(thumbnailsHere);
    const int count = static_cast<int>(Parser::listCategories[index].listItems.size());
    if (strip) {
        strip->startSetScroll(count);
        co_await eng::until([strip] { return !strip->isSetScrollRunning(); });
    }
    self->stripCategory = index;
    if (!isCategoryLessZero && !photoModeOn(scene))
        if (auto* anim = animationOf(holder)) anim->playQueued("anim_scrollHolder", 0, 1);
    co_await WaitForAnimation(self, go_tempKategorija);
    eng::worldOf(*self).resources().unloadUnused();
}

eng::Sequence MainClass::WaitForAnimation2(eng::GameObject* go_temp) {
    co_await eng::nextFrame();
    while (auto* anim = animationOf(go_temp)) {
        if (!anim->isPlaying()) break;
        co_await eng::nextFrame();
    }
}

eng::Sequence MainClass::WaitForAnimation(MainClass* self, eng::GameObject* go_temp) {
    co_await WaitForAnimation2(go_temp);
    self->isFreeToTapCategory = true;
}

void MainClass::ResetCategory() {
    if (currentCategory >= 0) startSequence("UbaciKategoriju", UbaciKategoriju(this, currentCategory));
    SoundManager::PlayPopout();
    callOn("Kartica pokloni_2", "Pokloni", "setMaterials");
    eng::GameObject* card = gameObject().scene().find("Kartica pokloni_2");
    if (auto* anim = animationOf(card)) anim->play("Inapp izlazi", 0, 1);
}
