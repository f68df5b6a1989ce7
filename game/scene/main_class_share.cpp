// MainClass: saving and sharing the last photo, and leaving photo mode.
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/photo/phone_camera.hpp"
#include "game/photo/photo_files.hpp"
#include "game/photo/share_routing.hpp"
#include "game/scene/main_class.hpp"
#include "game/scroller/item_strip.hpp"
#include "game/services/native_plugin.hpp"

namespace {

constexpr const char* kSaveAction = "Save";

// Gives null for a null object as well as for one without the component, so CloseGallery can pass
// in a parent or an absent scroller's holder and needs a single test.
eng::Animation* animationOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Animation>() : nullptr;
}

}  // namespace

// Built from countScreenshot on each call, so saving and sharing both use the photo the counter
// stands at when they run.
std::string MainClass::photoPath() const { return PhotoFiles::pathOf(dataPathScreenshoot, countScreenshot); }

void MainClass::SaveToGallery() {
    NativePlugin::SaveToSD(&eng::worldOf(*this).host(), photoPath());
    Parser::ShowAd(kSaveAction);
}

// An unknown name returns before the text is built, so neither a plugin call nor an ad follows.
// For the accepted names ShareRouting::sendsSave alone decides whether ShowAd runs with the action
// that SaveToGallery also uses.
void MainClass::ShareTo(const std::string& function) {
    // Only the three share targets: the name arrives by method call (also
    // from host messages) and must never pick some other host method.
    if (function != ShareRouting::kFacebook && function != ShareRouting::kTwitter &&
        function != ShareRouting::kInstagram) {
        eng::Log::warning("MainClass.ShareTo: \"" + function + "\" is no share target; nothing shared");
        return;
    }
    const std::string text = ShareRouting::shareText(function, keyboardText, LanguageManager::shareTextInstagram);
    eng::ServiceHost* host = &eng::worldOf(*this).host();
    if (function == ShareRouting::kTwitter) NativePlugin::ShareToTwitter(host, photoPath(), text);
    else if (function == ShareRouting::kInstagram) NativePlugin::ShareToInstagram(host, photoPath(), text);
    if (ShareRouting::sendsSave(function)) Parser::ShowAd(kSaveAction);
}

void MainClass::ShowPostText() {
    if (postText) postText->setActive(true);
    if (shareIkone) shareIkone->setActive(false);
    PostaviText();
}

// Leaving photo mode and restarting the view come before the early returns below, so they happen
// even when the shot button is not found or no category is open.
void MainClass::CloseGallery() {
    Parser::ShowAd("BackPhoto");
    MyPlayer::isInPhotoMode = false;
    restartView();
    SoundManager::PlayClick();
    if (auto* close = findObject("ScreenShotClose"))
        if (auto* r = close->getComponent<eng::Renderer3D>()) r->setEnabled(false);
    // The camera background goes off with photo mode.
    if (PhoneCamera* camera = phoneCameraComponent()) {
        camera->ResizeMinThumb();
        camera->HideThumb();
    }
    eng::GameObject* shot = gameObject().scene().find("ScreenShotPlay");
    if (!shot) return;
    if (auto* r = shot->getComponent<eng::Renderer3D>()) r->setEnabled(true);
    // The lookup above goes by name, so after this rename a second call stops at the null check
    // until something is named ScreenShotPlay again.
    shot->setName("ScreenShot");
    if (auto* anim = animationOf(shot)) anim->play("slikaj dugme lebdi");
    if (auto* bar = animationOf(shot->parent())) {
        // Both clips are stopped first so that anim_screenShotRight starts anew; Foto mode is then
        // queued to follow it, not to run beside it.
        bar->stop("Foto mode");
        bar->stop("anim_screenShotRight");
        bar->play("anim_screenShotRight", 0.9999f, -1);
        bar->playQueued("Foto mode", 0.9999f, -1);
    }
    if (auto* left = animationOf(go_LeftMain)) left->play("anim_LeftHolde", 1, -1);
    // With -1 as the category, neither the strip's clip is played nor resetAccessories shown.
    if (currentCategory == -1) return;
    if (auto* strip = animationOf(scroller ? scroller->scrollHolder() : nullptr)) strip->play("anim_scrollHolder", 0, 1);
    if (currentCategory == kAccessoriesCategory && resetAccessories) resetAccessories->setActive(true);
}
