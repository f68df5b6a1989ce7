/*
 * Turns mouse presses and releases on the intro screen into button actions. At the end of a frame,
 * lateUpdate casts a ray from the camera through the pointer, remembers the name of the object hit
 * on a press, and on release passes the name to onTap if it is the same one. onTap picks the
 * action by object name, so renaming a button in the scene disconnects it.
 */
#include "game/menus/intro.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/menus/privacy_policy_loader.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/services/korvalen_cms.hpp"

// The picker on the object "LanguageManager"; without one, said once.
LanguageManager* Intro::languagePicker() {
    // Looked up afresh on each call, so a picker that appears later is still found even after the
    // error has been logged.
    eng::GameObject* object = gameObject().scene().find("LanguageManager");
    auto* manager = object ? object->getComponent<LanguageManager>() : nullptr;
    if (!manager && !loggedMissing_) eng::Log::error("Intro: no LanguageManager; the language button does nothing");
    loggedMissing_ = loggedMissing_ || !manager;
    return manager;
}

// An empty name stands for no camera or no hit.
std::string Intro::RaycastFunction(const eng::Vec3& vector) {
    auto* camera = gameObject().getComponent<eng::Camera>();
    if (!camera) return "";
    const auto hit = eng::worldOf(*this).physics().raycast(camera->screenPointToRay(vector), kRayDistance, kIntroLayerMask);
    return hit && hit->object ? hit->object->name() : std::string();
}

void Intro::lateUpdate() {
    // The press is handled before the release, so a tap that begins and ends within one frame
    // still counts.
    if (Input::GetMouseButtonDown(0)) clickedItem = RaycastFunction(Input::mousePosition);
    if (!Input::GetMouseButtonUp(0)) return;
    releasedItem = RaycastFunction(Input::mousePosition);
    // Pressing and releasing on empty space compares two empty names and does reach onTap, where
    // no branch matches.
    if (releasedItem == clickedItem) onTap(releasedItem);
}

void Intro::onTap(const std::string& name) {
    if (name == "Interfejs splash ekran_1") {
        SoundManager::PlayBuy();
        if (LanguageManager* picker = languagePicker()) picker->closeLanguages();
        // The value 1 is what IntroAnimation checks for in its clip events before it hides the
        // buttons.
        if (animator) animator->setInteger("Start", 1);
        if (KorvalenCMS* bridge = KorvalenCMS::Instance()) bridge->HideBanner();
    } else if (name == "ButtonLanguage") {
        SoundManager::PlayClick();
        if (LanguageManager* picker = languagePicker()) picker->openLanguages();
    } else if (name == "PrivacyPolicy") {
        SoundManager::PlayClick();
        if (PrivacyPolicyLoader::instance) PrivacyPolicyLoader::instance->GoToSitePrivacyPolicy();
    }
}

std::unique_ptr<eng::Component> Intro::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto intro = std::make_unique<Intro>();
    Intro* self = intro.get();
    const std::string path = eng::componentFields(settings, ctx).get("animator", std::string("INTRO 1/Camera intro/intro maska"));
    // The callback keeps a plain pointer to the component, which stays valid when the unique_ptr
    // is returned because the object itself does not move. If the path leads to no object,
    // animator stays null and play skips the animation.
    ctx.resolve(path, [self](eng::GameObject* o) { self->animator = o ? o->getComponent<eng::Animator>() : nullptr; });
    return intro;
}
