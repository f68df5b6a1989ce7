// MainClass: creation, start, the frame step and the lookups it shares.
#include "game/scene/main_class.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/platform/system.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "game/scroller/item_strip.hpp"
#include "game/view/model_view.hpp"

// Looks up the objects and materials the other methods share. A missing one leaves a null pointer
// and one warning instead of stopping the setup, so code using these members has to check them.
void MainClass::awake() {
    dataPathScreenshoot = eng::worldOf(*this).options().saveDir.string();
    holderTorbicaRame = findObject("HolderTorbicaRame");
    holderTorbicaRuka = findObject("HolderTorbicaRuka");
    auto& scene = gameObject().scene();
    doll = scene.findWithTag("Devojka");
    if (!doll) doll = scene.findByPath("Postolje/DevojkaHolder/Devojka_Telo_Smooth_Renamed");
    if (!doll) logOnce("MainClass: no model (tag \"Devojka\" or Postolje/DevojkaHolder/Devojka_Telo_Smooth_Renamed)");
    phoneCamera = findObject("PhoneCamera");
    intro = findObject("INTRO 1");
    postText = findObject("HolderTextInput");
    okvirSlika = findObject("okvir slike");
    shareIkone = findObject("Share IKONE");
    shareIkoneWindows = findObject("Share windows");
    resetAccessories = findObject("Reset dugmici");
    invoke("PostaviText", 2.0);
    if (okvirSlika) okvirSlika->setActive(false);
    if (shareIkone) shareIkone->setActive(false);
    eng::worldOf(*this).system().setTargetFrameRate(kTargetFrameRate);
    if (eng::worldOf(*this).system().systemMemoryMb() < kLowMemoryMb) {
        eng::Log::info("Gasim ogledalo za slabije uredjaje < 600MB");
        if (auto* mirror = findObject("Ogledalo sve")) mirror->setActive(false);
    }
    eng::GameObject* glava = doll ? doll->find("Glava") : nullptr;
    eng::GameObject* grudi = doll ? doll->find("Grudi_Gore") : nullptr;
    auto* glavaRenderer = glava ? glava->getComponent<eng::Renderer3D>() : nullptr;
    auto* grudiRenderer = grudi ? grudi->getComponent<eng::Renderer3D>() : nullptr;
    // Head and eyes are slots 0 and 4 of the same "Glava" renderer, so without it both are null;
    // the body material comes from "Grudi_Gore".
    if (glavaRenderer) matGlava = glavaRenderer->sharedMaterial(0);
    if (grudiRenderer) matTelo = grudiRenderer->sharedMaterial(0);
    if (glavaRenderer) matOci = glavaRenderer->sharedMaterial(4);
    if (!matGlava || !matTelo || !matOci) logOnce("MainClass: the model's head, body or eye material is missing");
    if (shareIkoneWindows) shareIkoneWindows->setActive(false);
}

// A camera on this object wins over the tagged one. The result may be null, which callers must
// handle.
eng::Camera* MainClass::mainCamera() const {
    if (auto* own = gameObject().getComponent<eng::Camera>()) return own;
    eng::GameObject* tagged = gameObject().scene().findWithTag("MainCamera");
    return tagged ? tagged->getComponent<eng::Camera>() : nullptr;
}

namespace {

// Puts `holder` at the world x of a screen point, keeping its y and z.
void pinToScreenX(eng::GameObject* holder, eng::Camera* camera, float screenX, float offset) {
    // Callers pass lookup results unchecked, so a missing panel or camera simply leaves the layout
    // as it is.
    if (!holder || !camera) return;
    // The offset is added after the conversion, so it is in world units, not pixels.
    const float x = camera->screenToWorldPoint(eng::Vec3(screenX, 0, 0)).x + offset;
    const eng::Vec3 p = holder->position();
    holder->setPosition(eng::Vec3(x, p.y, p.z));
}

}  // namespace

// The strip has to be looked up before subscribeToStrip, which otherwise finds no scroller and
// connects nothing.
void MainClass::start() {
    if (postText) postText->setActive(false);
    MyPlayer::SetPlayer();
    if (auto* scrollCamera = findObject("scroll_Camera")) scroller = scrollCamera->getComponent<ItemStrip>();
    if (auto* camera2 = findObject("Main Camera2")) rotationScript = camera2->getComponent<ModelView>();
    subscribeToStrip();

    pinSidePanels();
    // Hides them all first, so that whichever backgrounds the scene had showing, only the first is
    // left on.
    ClearAllBackgrpunds();
    if (!listBackgrounds.empty() && listBackgrounds[0]) listBackgrounds[0]->setActive(true);
    if (auto* freeCoinsHolder = findObject("Free coins holder")) freeCoinsHolder->setActive(false);

    startSequence("ReadXMLItem", ReadXMLItem(this));
    startSequence("ReadXMLHideItem", ReadXMLHideItem(this));
}

// Puts the left panel at screen x 0 and the photo bar at the right edge plus its margin. Called
// from start and again by lateUpdate whenever the screen size changes.
void MainClass::pinSidePanels() {
    const eng::World& world = eng::worldOf(*this);
    // Recorded before the camera check, so a missing camera does not make lateUpdate pin again
    // each frame.
    pinnedScreen_ = eng::Vec2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight()));
    eng::Camera* camera = mainCamera();
    if (!camera) logOnce("MainClass: no main camera to pin the side panels with");
    pinToScreenX(go_LeftMain ? go_LeftMain->parent() : nullptr, camera, 0, 0);
    eng::GameObject* shot = findObject("ScreenShot");
    // The bar is two levels above "ScreenShot"; a shorter parent chain gives null and the bar is
    // not moved.
    eng::GameObject* bar = shot && shot->parent() ? shot->parent()->parent() : nullptr;
    pinToScreenX(bar, camera, pinnedScreen_.x, kPhotoBarMargin);
}

// itemClecked handles the strip's taps until this controller is destroyed.
void MainClass::subscribeToStrip() {
    if (!scroller) return notAvailable("HorizontalMultyScroll.OnClicked");
    onClicked_ = &scroller->onClicked();
    MainClass* self = this;
    // The handler holds a bare pointer to this controller, so the token is kept for onDestroy to
    // remove it.
    onClickedToken_ = onClicked_->add([self](int index) { self->itemClecked(index); });
}

// Without the removal, a later tap on the strip would call into a destroyed controller. Clearing
// both fields makes a second call do nothing.
void MainClass::onDestroy() {
    if (onClicked_) onClicked_->remove(onClickedToken_);
    onClicked_ = nullptr;
    onClickedToken_ = 0;
}

void MainClass::ClearAllBackgrpunds() {
    for (auto* background : listBackgrounds)
        if (background) background->setActive(false);
}

void MainClass::lateUpdate() {
    const eng::World& world = eng::worldOf(*this);
    // Turning a 1080 × 1920 screen to 1920 × 1080 differs from the recorded size, so the panels
    // are pinned once more and then left alone.
    if (pinnedScreen_ != eng::Vec2(static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())))
        pinSidePanels();
    // The keyboard goes before the back key: one that finished in this frame is already gone when
    // backKeyStep looks for it.
    keyboardStep();
    backKeyStep();
    pointerStep();
}

// Follows the on-screen keyboard while there is one. The text is copied before done() is tested,
// so the last characters typed are in keyboardText when shareByType runs.
void MainClass::keyboardStep() {
    if (!keyBoard) return;
    if (keyBoard->text() != keyboardText) {
        keyboardText = keyBoard->text();
        invoke("PostaviText", 0.001);
    }
    if (keyBoard->done()) {
        // Dropping the keyboard makes the share happen once; the next frame returns at the top.
        keyBoard.reset();
        if (postText) postText->setActive(false);
        if (shareIkone) shareIkone->setActive(true);
        shareByType();
    }
}

// Any other shareType shares nothing.
void MainClass::shareByType() {
    if (shareType == "0") ShareTo("ShareToFacebook");
    else if (shareType == "1") ShareTo("ShareToTwitter");
    else if (shareType == "2") ShareTo("ShareToInstagram");
}

bool MainClass::introOnScreen() const {
    eng::GameObject* cameraIntro = intro ? intro->find("Camera intro") : nullptr;
    // Tests the whole hierarchy, so a hidden parent also counts as the intro being off.
    return cameraIntro && cameraIntro->activeInHierarchy();
}

namespace {

bool rendererEnabled(eng::GameObject* object) {
    auto* renderer = object ? object->getComponent<eng::Renderer3D>() : nullptr;
    return renderer && renderer->enabled();
}

// Strictly below: a panel resting exactly at `y` does not count as in, nor does a missing one.
bool localYBelow(eng::GameObject* object, float y) { return object && object->localPosition().y < y; }

}  // namespace

// Each release of the back key closes one thing. The order of the tests is the priority, so a new
// screen belongs above those it covers; returnToIntro is what remains when nothing else is open.
void MainClass::backKeyStep() {
    if (!Input::GetKeyUp(kBackKey)) return;
    auto& scene = gameObject().scene();
    if (introOnScreen()) {
        // While the language choice is active the key is used up here without doing anything.
        if (!languageActive()) Parser::ShowAd("Exit");
    } else if (localYBelow(scene.find("Claim money_2"), kDailyPanelInBelow)) {
        callOn("Claim money_2", "DailyRewards", "GetDailyRewards");
    } else if (localYBelow(scene.find("Kartica pokloni_2"), kGiftsCardInBelow)) {
        callOn("Kartica pokloni_2", "Pokloni", "ClosePokloni");
    } else if (keyBoard) {
        // Backing out drops the keyboard without shareByType, unlike finishing the text in
        // keyboardStep.
        keyBoard->setActive(false);
        keyBoard.reset();
        if (postText) postText->setActive(false);
        if (shareIkone) shareIkone->setActive(true);
    } else if (postText && postText->activeInHierarchy()) {
        postText->setActive(false);
        if (shareIkone) shareIkone->setActive(true);
    } else if (shareIkone && shareIkone->childCount() > 0 && shareIkone->child(0)->activeInHierarchy() &&
               rendererEnabled(shareIkone->child(0))) {
        startCloseOkvirSlike();
    } else if (rendererEnabled(scene.find("ScreenShotClose"))) {
        CloseGallery();
    } else {
        returnToIntro();
    }
}

// A press only remembers the object under the pointer. The release, usually some frames later,
// finds a second object, and dispatch acts on the pair, so clickedItem must survive between
// frames.
void MainClass::pointerStep() {
    if (Input::GetMouseButtonDown(0)) {
        clickedItem = RaycastFunction(Input::mousePosition);
        return;
    }
    if (Input::GetMouseButtonUp(0)) {
        releasedItem = RaycastFunction(Input::mousePosition);
        dispatch(makeRelease(clickedItem, releasedItem));
    }
}

eng::GameObject* MainClass::findObject(std::string_view name) const {
    // Null is a normal result here; the warning names the object, so a renamed scene object shows
    // up in the log.
    eng::GameObject* object = gameObject().scene().find(name);
    if (!object) logOnce("MainClass: no scene object \"" + std::string(name) + "\"");
    return object;
}

void MainClass::logOnce(const std::string& line) const {
    // insert reports whether the line is new, so repeated calls, even from the frame step, log the
    // same text once per controller.
    if (loggedOnce_.insert(line).second) eng::Log::warning(line);
}

void MainClass::notAvailable(std::string_view what) const { logOnce(std::string(what) + ": not available yet"); }

void MainClass::callOn(std::string_view objectName, std::string_view componentType, std::string_view method) {
    // Uses the scene's own lookup instead of findObject, so a missing object is reported as the
    // method being unavailable.
    callOn(gameObject().scene().find(objectName), componentType, method);
}

void MainClass::callOn(eng::GameObject* object, std::string_view componentType, std::string_view method) {
    eng::Component* component = object ? object->getComponent(componentType) : nullptr;
    // No object, no such component and a method the component does not receive all end in the same
    // line, such as "DailyRewards.GetDailyRewards: not available yet".
    if (!component || !component->receive(method))
        notAvailable(std::string(componentType) + "." + std::string(method));
}
