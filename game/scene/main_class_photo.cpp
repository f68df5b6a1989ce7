// MainClass: photo mode — entering it, the capture (ScreenshotEncode) and
// closing the picture frame (CloseOkvirSlike).
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/png.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/economy/my_player.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/photo/blic.hpp"
#include "game/photo/capture_rect.hpp"
#include "game/photo/photo_centre.hpp"
#include "game/photo/phone_camera.hpp"
#include "game/photo/photo_capture.hpp"
#include "game/photo/photo_files.hpp"
#include "game/scene/main_class.hpp"
#include "game/scroller/item_strip.hpp"

namespace {

// Null for a missing object as well as for one without an Animation, so callers can pass optional
// objects and test once.
eng::Animation* animationOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Animation>() : nullptr;
}

// Switches only the drawing. The object stays active, which lets enterPhotoMode hide the button
// and still run its clips.
void setRendererOn(eng::GameObject* object, bool on) {
    if (auto* r = object ? object->getComponent<eng::Renderer3D>() : nullptr) r->setEnabled(on);
}

}  // namespace

PhoneCamera* MainClass::phoneCameraComponent() const {
    return phoneCamera ? phoneCamera->getComponent<PhoneCamera>() : nullptr;
}

// The flag, the close button and the sound come first and happen even when no "ScreenShot" object
// is found; the rest is skipped then. Since the object is renamed below, a second call while it
// keeps the new name stops at that check too.
void MainClass::enterPhotoMode() {
    MyPlayer::isInPhotoMode = true;
    setRendererOn(findObject("ScreenShotClose"), true);
    SoundManager::PlayPopout();
    eng::GameObject* shot = findObject("ScreenShot");
    if (!shot) return;
    setRendererOn(shot, false);
    // hideForCapture looks the button up by this new name, so the two strings must change
    // together.
    shot->setName("ScreenShotPlay");
    if (auto* anim = animationOf(shot)) {
        anim->play("slikaj dugme kad je stisnuto");
        anim->stop("slikaj dugme lebdi");
    }
    if (auto* bar = animationOf(shot->parent())) {
        bar->play("anim_screenShotRight", 0, 1);
        bar->playQueued("Foto mode", 0, 1);
    }
    if (auto* left = animationOf(go_LeftMain)) left->play("anim_LeftHolde", 0, 1);
    // With no category chosen (-1) the strip is left alone; otherwise its clip runs backwards from
    // the end.
    if (currentCategory != -1)
        if (auto* strip = animationOf(scroller ? scroller->scrollHolder() : nullptr)) strip->play("anim_scrollHolder", 1, -1);
    if (resetAccessories) resetAccessories->setActive(false);
    // The camera thumbnail comes with the photo-mode controls.
    if (PhoneCamera* camera = phoneCameraComponent()) camera->ShowThumb();
}

void MainClass::startScreenshotEncode() { startSequence("ScreenshotEncode", ScreenshotEncode(this)); }

// Looks the objects up again by name, replacing what read() stored, and remembers each one's
// active state before switching it off. Every call needs a showAfterCapture before the next one,
// or the second would record the objects as already hidden.
void MainClass::hideForCapture() {
    auto& scene = gameObject().scene();
    screenShotChild = scene.find("ScreenShotPlay");
    freeCoins = scene.find("Free coins holder");
    slikaj = scene.find("Interfejs splash ekran_3");
    switchCamera = scene.find("Interfejs splash ekran_6");
    holderTutorialGesture = scene.find("HolderTutorialGesture");
    hiddenForCapture_.clear();
    for (eng::GameObject* o : {screenShotChild ? screenShotChild->parent() : nullptr, freeCoins, slikaj, switchCamera,
                               holderTutorialGesture}) {
        if (!o) continue;
        hiddenForCapture_.push_back({o, o->activeSelf()});
        o->setActive(false);
    }
    SetActiveAdMobBaner(false);
}

void MainClass::showAfterCapture() {
    // What the capture hid comes back as it was (a button that was already
    // hidden, such as the camera switch with the camera off, stays hidden).
    for (const auto& [object, wasActive] : hiddenForCapture_)
        if (!object->destroyed()) object->setActive(wasActive);
    // With the list emptied, a repeated call changes nothing but the banner.
    hiddenForCapture_.clear();
    SetActiveAdMobBaner(true);
}

// A scene without the flash object or its component counts as no flash, so the wait in
// ScreenshotEncode ends at once there.
bool MainClass::flashActive() {
    eng::GameObject* flash = gameObject().scene().find("Blic");
    Blic* blic = flash ? flash->getComponent<Blic>() : nullptr;
    return blic && blic->isBlicActive();
}

PhotoCapture::Rect MainClass::photoRect() {
    const int sw = eng::worldOf(*this).screenWidth(), sh = eng::worldOf(*this).screenHeight();
    const PhotoCapture::Centre centre = PhotoCapture::photoCentre(gameObject().scene(), mainCamera(), sw, sh);
    if (!centre.found) logOnce("MainClass: no model or main camera to centre the photo on; it is cut from the middle");
    return PhotoCapture::captureRect(centre.point.x, centre.point.y, sw, sh);
}

// Hides the controls, waits out the flash, reads the picture, saves it and slides in the frame,
// then the share icons. On success the controls stay hidden until CloseOkvirSlike brings them
// back.
eng::Sequence MainClass::ScreenshotEncode(MainClass* self) {
    self->hideForCapture();
    co_await eng::endOfFrame();
    while (self->flashActive()) co_await eng::endOfFrame();
    // The end of the first frame without the flash: the finished frame is read.
    eng::TexturePtr shot = PhotoCapture::readSquare(eng::worldOf(*self).renderer(), self->photoRect());
    co_await eng::nextFrame();

    // Encoded and written off the frame loop during the second before the
    // frame comes. Should that take longer, this frame waits for the file,
    // so what follows never depends on how fast the machine is.
    const auto job = PhotoCapture::startSaving(*shot, self->dataPathScreenshoot, self->countScreenshot);
    shot.reset();
    co_await eng::seconds(1.0);
    // saved, and png below, refer into the job, so job has to live until the picture is decoded.
    const PhotoCapture::Saved& saved = job->result();
    self->countScreenshot = saved.number;
    if (!saved.ok) {
        eng::Log::error("Photo not saved (" + saved.error + "); the frame is not shown");
        // No frame will appear, so nobody will close one: the controls must come back here.
        self->showAfterCapture();
        co_return;
    }
    const std::vector<uint8_t>& png = saved.png;

    eng::TexturePtr photo = eng::decodePng(png, "Screenshot" + std::to_string(self->countScreenshot));
    if (self->okvirSlika) {
        self->okvirSlika->setActive(true);
        eng::GameObject* holder = self->okvirSlika->childCount() > 0 ? self->okvirSlika->child(0) : nullptr;
        auto* renderer = holder ? holder->getComponent<eng::Renderer3D>() : nullptr;
        // If decoding gave no texture the frame still slides in, with the material it had.
        if (renderer && photo) renderer->material(0)->setMainTexture(photo);
        if (auto* anim = animationOf(self->okvirSlika)) anim->play("Fotka dolazi", 0, 1);
    }
    co_await eng::seconds(0.3);
    if (self->shareIkone) {
        self->shareIkone->setActive(true);
        if (auto* anim = animationOf(self->shareIkone)) anim->play("Share ikone dolaze", 0, 1);
    }
}

void MainClass::startCloseOkvirSlike() { startSequence("CloseOkvirSlike", CloseOkvirSlike(this)); }

// Plays both arrival clips backwards from just before their end and gives them a second before the
// controls return and the frame is switched off. Deactivating earlier would cut the movement
// short.
eng::Sequence MainClass::CloseOkvirSlike(MainClass* self) {
    if (auto* anim = animationOf(self->okvirSlika)) anim->play("Fotka dolazi", 0.9999f, -1);
    if (auto* anim = animationOf(self->shareIkone)) anim->play("Share ikone dolaze", 0.9999f, -1);
    co_await eng::seconds(1.0);
    self->showAfterCapture();
    // Out of sight now; hidden, so that the Back key no longer finds the frame up.
    if (self->okvirSlika) self->okvirSlika->setActive(false);
    if (self->shareIkone) self->shareIkone->setActive(false);
}
