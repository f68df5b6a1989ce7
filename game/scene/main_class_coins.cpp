// MainClass: the coin offers of the native plug-in (free coins, coin video)
// and the internet check they start with.
#include "engine/core/log.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/notifications/system_messaging.hpp"
#include "game/scene/main_class.hpp"
#include "game/services/native_plugin.hpp"

void MainClass::GetInApp_Jar() {
    if (!CheckForInternetConnection()) return;
    SoundManager::PlayClick();
    if (!NativePlugin::call(&eng::worldOf(*this).host(), NativePlugin::kGetJar).empty())
        eng::Log::error("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zovem Funkciju: GetJar");
}

void MainClass::PlayVideoV4VC() { Parser::ShowAd("Reward"); }

// The message strip's check (it shows "No Connection!" when offline).
bool MainClass::CheckForInternetConnection() { return SystemMessaging::CheckForInternetConnection(); }
