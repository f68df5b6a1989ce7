// MainClass: operations of the screens that come later (photo mode, sharing,
// caption, banner). Each is connected here when
// its screen lands; until then it says once that it is not available.
#include "game/scene/main_class.hpp"

#include "game/localisation/language_manager.hpp"
#include "game/services/korvalen_cms.hpp"

void MainClass::PostaviText() { notAvailable("PostaviText"); }
void MainClass::ShareTo(const std::string& function) { notAvailable("ShareTo(" + function + ")"); }
void MainClass::SaveToGallery() { notAvailable("SaveToGallery"); }
void MainClass::ShowPostText() { notAvailable("ShowPostText"); }
void MainClass::ShowTastature() { notAvailable("ShowTastature"); }
void MainClass::CloseGallery() { notAvailable("CloseGallery"); }
void MainClass::startCloseOkvirSlike() { notAvailable("CloseOkvirSlike"); }
void MainClass::startScreenshotEncode() { notAvailable("ScreenshotEncode"); }
void MainClass::enterPhotoMode() { notAvailable("photo mode (ScreenShot)"); }

bool MainClass::languageActive() { return LanguageManager::languageActive; }

void MainClass::SetActiveAdMobBaner(bool flag) {
    KorvalenCMS* bridge = KorvalenCMS::Instance();
    if (!bridge) return notAvailable("KorvalenCMS");
    if (flag) bridge->ShowBanner("Banner");
    else bridge->HideBanner();
}
