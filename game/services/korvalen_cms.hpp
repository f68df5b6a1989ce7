#pragma once
// The game's bridge to the ad service (the native plug-in): ad actions,
// banners and rewarded videos go out through the service host; answers come
// back later as messages to the scene object "KorvalenCMS", which this
// component renames its object to when it is created.
//
// Outgoing calls never fail loudly: a failure is logged as
// "Error Contacting Android!" and the game goes on.
//
// Callbacks: every one that is taken writes its line to statusText and the
// engine log; a message of the wrong form changes nothing (a warning says it
// was ignored). Multi-field messages split at every "#".
//   onCMSReady "true"/"false"          -> cmsReady
//   BannerAlert "Ready"/"Unavailable"  -> "Ready" sets bannerReady for good
//   RewardFinished "<coins>"           -> coins to the wallet, "Plusici" and the
//                                         points sound; no 32-bit number: nothing
//   onRewarded                         -> the pending item is owned (its thumbnail
//                                         key), put on when the open category still
//                                         holds it at `index`, its tile's labels hide,
//                                         "Buy se sklanja" plays, 30 coin particles
//   TurnOff/TurnOnUserInteraction      -> the input gate off / on
//   VideoADAlert, isActionLoadedResult, InterstitialStatus, ValueFromServer,
//   ReturnedValueFromServer, CurrentTime "dd.MM.yyyy HH:mm:ss" -> diagnostics
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/scene/component.hpp"
#include "game/catalog/struct_item.hpp"

namespace eng {
class GameObject;
class Scene;
}

class KorvalenCMS : public eng::ComponentOf<KorvalenCMS> {
public:
    static constexpr const char* kTypeName = "KorvalenCMS";
    static constexpr const char* kRewardParticles = "Plusici";
    static constexpr int kUnlockParticles = 30;

    std::string statusText;
    std::string optionID;
    std::string fieldID;
    static KorvalenCMS* instance;   // the first bridge woken; not owned
    static bool cmsReady;
    static bool bannerReady;
    bool transferObjectsBetweenScenes = true;
    // The pending rewarded item, written together by the tile (or SetItem).
    eng::GameObject* cenaSpustena = nullptr;
    eng::GameObject* cena = nullptr;
    eng::GameObject* buy = nullptr;
    int index = 0;
    eng::GameObject* buyPartikli = nullptr;
    ItemPtr tempItem;

    // The singleton; looked up in the bound scene when not yet known.
    static KorvalenCMS* Instance();

    void SetItem(eng::GameObject* cs, eng::GameObject* c, eng::GameObject* b, int i, eng::GameObject* bp,
                 ItemPtr ti);

    void StartCMSAction(const std::string& actionName);
    void ShowBanner(const std::string& actionName);
    void ShowBanner(int ID);
    void HideBanner();
    void rewardAM();
    void IsActionLoaded(const std::string& actionName);
    void GetCurrentTimeFromServer();
    void GetValueFromServer(const std::string& optionName, const std::string& valueName);
    void GetValueFromServerWithValues(int option_ID, int field_ID);
    void GetValueFromServer();
    void IsVideoReady(int ID);
    void IsInterstitialReady(int ID);
    void ShowKorvalenCMSInterstial(int ID);
    void SetOptionID(int option_ID) { optionID = std::to_string(option_ID); }
    void SetFieldID(int field_ID) { fieldID = std::to_string(field_ID); }
    // Does nothing: rewarded videos go through rewardAM.
    void ShowVideoAd(int ID) { (void)ID; }

    // Callbacks of the ad service.
    void onCMSReady(const std::string& msg);
    void BannerAlert(const std::string& message);
    void RewardFinished(const std::string& amount);
    void onRewarded();
    void TurnOffUserInteraction();
    void TurnOnUserInteraction();
    void VideoADAlert(const std::string& message);
    void isActionLoadedResult(const std::string& fullMessage);
    void InterstitialStatus(const std::string& fullMessage);
    void ValueFromServer(const std::string& msg);
    void ReturnedValueFromServer(const std::string& msg);
    void CurrentTime(const std::string& date);
    // "dd.MM.yyyy HH:mm:ss" with a real calendar date; none otherwise.
    static std::optional<eng::DateTime> parseServerTime(const std::string& text);

    // The particles and sound of coins earned ("Plusici", the points sound).
    static void rewardEffect();

    void awake() override;
    const eng::MethodTable* methods() const override;
    void onDestroy() override;

    static void bind(eng::Scene* scene) { scene_ = scene; }
    static void reset();

private:
    void send(const std::string& method, const std::vector<eng::HostArg>& args = {});
    void status(const std::string& line);
    static void ignored(const char* callback, const std::string& message);
    void dressRewardedItem();
    static eng::Scene* scene_;
};
