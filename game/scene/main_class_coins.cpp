// MainClass: the coin offers of the native plug-in (free coins, coin video)
// and the internet check they start with.
#include "engine/core/log.hpp"
#include "engine/platform/web.hpp"
#include "engine/world/world.hpp"
#include "game/catalog/parser.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scene/main_class.hpp"
#include "game/scene/scene_links.hpp"
#include "game/services/native_plugin.hpp"

void MainClass::GetInApp_Jar() {
    if (!CheckForInternetConnection()) return;
    SoundManager::PlayClick();
    if (!NativePlugin::call(&world().host(), NativePlugin::kGetJar).empty())
        eng::Log::error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zovem Funkciju: GetJar");
}

void MainClass::PlayVideoV4VC() { Parser::ShowAd("Reward"); }

// The message strip's check when it is in the scene; without it the same
// question goes to the web directly (and no "No Connection!" can be shown).
bool MainClass::CheckForInternetConnection() {
    if (SceneLinks::checkInternet) return SceneLinks::checkInternet();
    logOnce("MainClass: no message strip for the internet check; asking the web directly");
    return world().web().canReach(kReachabilityUrl);
}
