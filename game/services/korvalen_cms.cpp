/*
 * Sends the game's requests to the service host and keeps the one shared bridge through which the
 * rest of the game reaches it. Each request method turns its arguments into host arguments and
 * goes through send, which uses the host of this component's own world and turns a failure into
 * status text. The shared pointer is set by the first component to wake, or by a search of the
 * bound scene, so bind has to come before a search can find anything.
 */
#include "game/services/korvalen_cms.hpp"

#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/services/native_plugin.hpp"

KorvalenCMS* KorvalenCMS::instance = nullptr;
bool KorvalenCMS::cmsReady = false;
bool KorvalenCMS::bannerReady = false;
eng::Scene* KorvalenCMS::scene_ = nullptr;

// These members are static and outlive the components. With scene_ cleared as well, Instance()
// answers null until a bridge wakes or bind names a new scene that holds one.
void KorvalenCMS::reset() {
    instance = nullptr;
    cmsReady = false;
    bannerReady = false;
    scene_ = nullptr;
}

KorvalenCMS* KorvalenCMS::Instance() {
    // The result is kept, so the scene is walked only while no bridge is known; the inner check
    // keeps the first one visited if there are several.
    if (!instance && scene_) scene_->forEach<KorvalenCMS>([](KorvalenCMS& k) {
        if (!instance) instance = &k;
    });
    return instance;
}

void KorvalenCMS::awake() {
    gameObject().setName(kTypeName);
    if (!instance) instance = this;
}

void KorvalenCMS::onDestroy() {
    // Destroying a second bridge must leave the registered one reachable, hence the comparison.
    if (instance == this) instance = nullptr;
}

void KorvalenCMS::SetItem(eng::GameObject* cs, eng::GameObject* c, eng::GameObject* b, int i, eng::GameObject* bp,
                          ItemPtr ti) {
    cenaSpustena = cs;
    cena = c;
    buy = b;
    index = i;
    buyPartikli = bp;
    tempItem = std::move(ti);
}

void KorvalenCMS::send(const std::string& method, const std::vector<eng::HostArg>& args) {
    const std::string error = NativePlugin::call(&eng::worldOf(*this).host(), method, args);
    // A call that goes through leaves statusText as it was, so an earlier line stays until a
    // callback or a failure replaces it.
    if (!error.empty()) statusText = NativePlugin::kFailure;
}

void KorvalenCMS::StartCMSAction(const std::string& actionName) { send(NativePlugin::kStartAction, {actionName}); }
void KorvalenCMS::ShowBanner(const std::string& actionName) { send(NativePlugin::kShowBanner, {actionName}); }
void KorvalenCMS::ShowBanner(int ID) {
    (void)ID;   // the host's banner call takes no number
    send(NativePlugin::kShowBanner);
}
void KorvalenCMS::HideBanner() { send(NativePlugin::kHideBanner); }
void KorvalenCMS::rewardAM() { send(NativePlugin::kRewardAM); }
void KorvalenCMS::IsActionLoaded(const std::string& actionName) { send("isActionLoaded", {actionName}); }
void KorvalenCMS::GetCurrentTimeFromServer() { send("getCurrentTimeFromServer"); }
void KorvalenCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
    send("getValue", {optionName, valueName});
}
void KorvalenCMS::GetValueFromServerWithValues(int option_ID, int field_ID) {
    send("getValueFromServer", {std::to_string(option_ID), std::to_string(field_ID)});
}
// Sends the ids last stored by SetOptionID and SetFieldID, so those two have to be called first.
void KorvalenCMS::GetValueFromServer() { send("getValueFromServer", {optionID, fieldID}); }
void KorvalenCMS::IsVideoReady(int ID) { send("isVideoReady", {std::to_string(ID)}); }
void KorvalenCMS::IsInterstitialReady(int ID) { send("IsInterstitialReady", {std::to_string(ID)}); }
void KorvalenCMS::ShowKorvalenCMSInterstial(int ID) { send("ShowKorvalenCMSInterstitial", {std::to_string(ID)}); }
