#pragma once
// The game's bridge to the ad service (the native plug-in): ad actions,
// banners and rewarded videos go out through the service host; answers come
// back later as messages to the scene object "KorvalenCMS", which this
// component renames its object to when it is created.
//
// Outgoing calls never fail loudly: a failure is logged as
// "Error Contacting Android!" and the game goes on.
#include <string>
#include <vector>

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

    void awake() override;
    void onDestroy() override;

    static void bind(eng::Scene* scene) { scene_ = scene; }
    static void reset();

private:
    void send(const std::string& method, const std::vector<eng::HostArg>& args = {});
    static eng::Scene* scene_;
};
