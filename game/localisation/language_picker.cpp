// LanguageManager's picker, every frame while it is open: taps on language
// buttons, dragging the list, and its momentum with a push back at the ends.
#include <cmath>

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/menus/sound_manager.hpp"

namespace {

constexpr int kBackKey = 27;

}  // namespace

eng::GameObject* LanguageManager::RaycastFunct(const eng::Vec3& v) {
    eng::Camera* cam = camera();
    if (!cam) return nullptr;
    // The picker's camera draws only inside its viewport: a button scrolled
    // out of it is hidden and takes no taps.
    const eng::Rect r = cam->pixelRect();
    if (v.x < r.x || v.y < r.y || v.x > r.x + r.width || v.y > r.y + r.height) return nullptr;
    const auto hit = eng::worldOf(*this).physics().raycast(cam->screenPointToRay(v + eng::Vec3(0, 0, 10)), kRayDistance);
    return hit ? hit->object : nullptr;
}

void LanguageManager::AnimateButton(eng::GameObject* btn, int Onoff) {
    if (!btn) return;
    if (Onoff == 1) {
        scaleSave = btn->localScale();
        btn->setLocalScale(scaleSave * 0.8f);
    } else {
        btn->setLocalScale(scaleSave);
    }
}

void LanguageManager::lateUpdate() {
    if (!languageActive) return;
    if (Input::GetKeyUp(kBackKey)) closeLanguages();
    pickerInput();
    momentum();
}

void LanguageManager::pickerInput() {
    const float y = Input::mousePosition.y;
    if (Input::GetMouseButtonDown(0)) {
        startMov = true;
        clickedOn = RaycastFunct(Input::mousePosition);
        if (clickedOn && clickedOn->layer() == kLanguageLayer) AnimateButton(clickedOn, 1);
        else clickedOn = nullptr;
        startY = y;
    } else if (Input::GetMouseButtonUp(0)) {
        startY = 0;
        moving = false;   // the finger is off: the list only glides now
        eng::GameObject* rez = RaycastFunct(Input::mousePosition);
        if (clickedOn) AnimateButton(clickedOn, 2);
        // Released on the pressed button (a press on nothing is no tap).
        if (startMov && clickedOn && rez == clickedOn) {
            SoundManager::PlayClick();
            closeLanguages();
            eng::worldOf(*this).prefs().setString("choosenLanguage", clickedOn->name());
            eng::worldOf(*this).prefs().save();
            setChangeLanguage(rez);
        }
    } else if (Input::GetMouseButton(0)) {
        if (startMov && std::abs(startY - y) > kDragStart) {
            startMov = false;
            moving = true;
            startY = y;
        } else if (moving) {
            forceY = (startY - y) / (aspectRatio * 2.0f);
            startY = y;
        }
    }
}

void LanguageManager::momentum() {
    if (forceY == 0 || !languageHolder) return;
    const float Y = languageHolder->position().y;
    if (Y - forceY > kTopLimit || Y - forceY < kBottomLimit) {
        moving = false;
        forceY = -kPushBack * (forceY > 0 ? 1.0f : -1.0f);
    }
    languageHolder->setPosition(languageHolder->position() + languageHolder->rotation() * eng::Vec3(0, -forceY, 0));
    forceY *= kDamping;
}
