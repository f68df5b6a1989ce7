// MainClass: operations of the screens that come later (banner). Each is connected here when
// its screen lands; until then it says once that it is not available.
#include "game/scene/main_class.hpp"

#include "game/localisation/language_manager.hpp"
#include "game/services/korvalen_cms.hpp"

bool MainClass::languageActive() { return LanguageManager::languageActive; }

void MainClass::SetActiveAdMobBaner(bool flag) {
    KorvalenCMS* bridge = KorvalenCMS::Instance();
    if (!bridge) return notAvailable("KorvalenCMS");
    if (flag) bridge->ShowBanner("Banner");
    else bridge->HideBanner();
}
