// MainClass: the dispatch of a release on the name of the pressed object.
#include "engine/core/numbers.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/anim/animation.hpp"
#include "engine/anim/animator.hpp"
#include "engine/platform/keyboard.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/menus/in_app_review.hpp"
#include "game/menus/intro.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/photo/phone_camera.hpp"
#include "game/scene/main_class.hpp"
#include "game/view/model_view.hpp"
#include "game/scene/take_off_buttons.hpp"
#include "game/services/korvalen_cms.hpp"

// Turns a finished press into one action. The name of the pressed object is split at its
// underscores, matched against a fixed table, and the effect of the first matching row runs as a
// member call. One search serves both dispatch and matchRow, so the two agree on what a name
// means. Rows marked needsSame are dropped here when the release ends elsewhere; the other effects
// run anyway and test r.same themselves where it matters. The effects share the outfit list, the
// share type, the keyboard session and the category lock, and hand longer work to sequences.
const std::vector<MainClass::DispatchRow>& MainClass::dispatchTable() {
    // Keys are compared for equality, so "ScreenShot" does not catch "ScreenShotClose_1". Names
    // that share a key, such as "Share ikone_0" to "Share ikone_3", need wholeName to be told
    // apart. Two entries carry row number 12, so a row number is not index plus one throughout:
    // "Category" is row 1 at index 0, but "Back" is row 24 at index 24.
    static const std::vector<DispatchRow> rows = {
        {1, "Category", false, false, &MainClass::rowCategory},
        {2, "DUGMICI vaderov malecki", false, false, &MainClass::rowTakeOff},
        {3, "InAppGet", false, false, &MainClass::rowInAppGet},
        {4, "Free coins dugme", false, false, &MainClass::rowClickOnly},
        {5, "Claim money", false, false, &MainClass::rowClaimMoney},
        {6, "Kartica pokloni", false, false, &MainClass::rowKarticaPokloni},
        {7, "Pozadina dugme1", false, true, &MainClass::rowBackground2},
        {8, "Pozadina dugme002", false, true, &MainClass::rowBackground1},
        {9, "Pozadina dugme003", false, true, &MainClass::rowBackground0},
        {10, "CameraPlay", false, true, &MainClass::rowCameraPlay},
        {11, "ScreenShot", false, false, &MainClass::rowScreenShot},
        {12, "ScreenShotClose", false, true, &MainClass::rowScreenShotClose},
        {12, "ScreenShotPlay", false, true, &MainClass::rowScreenShotClose},
        {13, "Interfejs splash ekran_3", true, true, &MainClass::rowShutter},
        {14, "Share ikone_3", true, true, &MainClass::rowShareGallery},
        {15, "Share ikone_0", true, true, &MainClass::rowShareFacebook},
        {16, "ShareButton", true, true, &MainClass::rowShareButton},
        {17, "LikeFacebook", true, false, &MainClass::rowClickOnly},
        {18, "GetTastature", true, true, &MainClass::rowGetTastature},
        {19, "Share ikone_1", true, true, &MainClass::rowShareTwitter},
        {20, "Share ikone_2", true, true, &MainClass::rowShareInstagram},
        {21, "ShareClose", false, true, &MainClass::rowShareClose},
        {22, "OkvirSlikeClose", true, true, &MainClass::rowOkvirSlikeClose},
        {23, "Interfejs splash ekran_6", true, true, &MainClass::rowSwitchCamera},
        {24, "Back", false, true, &MainClass::rowBack},
    };
    return rows;
}

// For example "Category_3_x" gives key "Category", afterFirst "3_x" and number 3. A name without
// an underscore is its own key, with afterFirst empty and hasNumber false.
MainClass::Release MainClass::makeRelease(const std::string& clicked, const std::string& released) {
    Release r;
    r.clicked = clicked;
    r.same = clicked == released;
    const auto first = clicked.find('_');
    r.key = clicked.substr(0, first);
    if (first != std::string::npos) {
        r.afterFirst = clicked.substr(first + 1);
        const auto second = clicked.find('_', first + 1);
        // Without a second underscore the count stays npos and the rest of the name is parsed. For
        // "A_12_b" the underscores are at 1 and 4, so the count is 2 and "12" is parsed.
        const auto number = eng::parseInt(clicked.substr(first + 1, second == std::string::npos ? second : second - first - 1));
        r.hasNumber = number.has_value();
        // 0 also stands for a part that is no number; hasNumber tells that apart from a real "_0".
        r.number = number.value_or(0);
    }
    return r;
}

// 0 can mean "no row" because the row numbers start at 1.
int MainClass::matchRow(const std::string& clicked) {
    const int index = matchIndex(clicked);
    return index < 0 ? 0 : dispatchTable()[index].row;
}

// The name is passed as both press and release because matching ignores where the release ended;
// dispatch checks that afterwards.
int MainClass::matchIndex(const std::string& clicked) {
    const Release r = makeRelease(clicked, clicked);
    const auto& rows = dispatchTable();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool match = rows[i].wholeName ? r.clicked == rows[i].text : r.key == rows[i].text;
        if (match) return static_cast<int>(i);
    }
    return -1;
}

void MainClass::dispatch(const Release& release) {
    const int index = matchIndex(release.clicked);
    if (index < 0) return;
    const DispatchRow& entry = dispatchTable()[index];
    if (entry.needsSame && !release.same) return;
    (this->*entry.effect)(release);
}

void MainClass::restartView() {
    if (rotationScript) rotationScript->RestartToStartValue();
    else notAvailable("RotateGirl.RestartToStartValue");
}

// The ad call and the view restart come before the checks, so they also happen when the release is
// elsewhere or a category is still opening.
void MainClass::rowCategory(const Release& r) {
    Parser::ShowAd("Click");
    restartView();
    // UbaciKategoriju clears this flag when it starts and sets it again once the button's
    // animation has ended, so a second tap cannot start a refill in between.
    if (!r.same || !isFreeToTapCategory) return;
    if (!r.hasNumber) {
        logOnce("MainClass: category button \"" + r.clicked + "\" carries no number");
        return;
    }
    SoundManager::PlayCategory();
    const int n = r.number;
    startSequence("UbaciKategoriju", UbaciKategoriju(this, n));
    if (!resetAccessories) return;
    auto* anim = resetAccessories->getComponent<eng::Animation>();
    if (n == kAccessoriesCategory) {
        resetAccessories->setActive(true);
        if (anim) anim->play("Reset idugmici izlaze", 0, 1);
    } else {
        // The height of button 13 tells whether the panel is in: only below 0 is the clip played
        // backwards from near its end, so a panel that is already out does not move.
        eng::GameObject* button13 = resetAccessories->find("DUGMICI vaderov malecki_13");
        if (button13 && button13->localPosition().y < 0 && anim) anim->play("Reset idugmici izlaze", 0.99999f, -1);
    }
}

// `button` is the child's index in the reset panel, not the number in its name. Only the renderer
// is switched; the object stays active.
void MainClass::setTakeOffButton(int button, bool on) {
    eng::GameObject* child = resetAccessories && button < resetAccessories->childCount() ? resetAccessories->child(button) : nullptr;
    auto* renderer = child ? child->getComponent<eng::Renderer3D>() : nullptr;
    if (renderer) renderer->setEnabled(on);
    else logOnce("MainClass: the reset panel has no take-off button " + std::to_string(button));
}

// The number in the name is looked up to get both the panel child and the outfit layer. The button
// is hidden before the layer is checked, so it goes even when nothing is worn there.
void MainClass::rowTakeOff(const Release& r) {
    SoundManager::PlayClick();
    const TakeOffButton* button = r.hasNumber ? takeOffButtonNumbered(r.number) : nullptr;
    if (!button) return;
    setTakeOffButton(button->child, false);
    const int layer = button->layer;
    if (layer >= static_cast<int>(listGameObject.size()) || !listGameObject[layer]) {
        logOnce("MainClass: listGameObject has no entry for layer " + std::to_string(layer));
        return;
    }
    eng::GameObject* worn = listGameObject[layer];
    if (!worn->activeSelf()) return;
    HidePartOfGirl::Enable(worn->name());
    // The object is hidden, not destroyed, and keeps its place in listGameObject.
    worn->setActive(false);
    Parser::AddListItem("null", 0, layer);
}

void MainClass::rowInAppGet(const Release& r) {
    SoundManager::PlayClick();
    restartView();
    // "InAppGet_Button1" has no number, so the text after the underscore is compared. The
    // connection is checked only for this button.
    if (r.afterFirst == "Button1" && CheckForInternetConnection()) PlayVideoV4VC();
}

void MainClass::rowClickOnly(const Release&) { SoundManager::PlayClick(); }

void MainClass::rowClaimMoney(const Release&) { callOn("Claim money_2", "DailyRewards", "GetDailyRewards"); }

void MainClass::rowKarticaPokloni(const Release&) {
    if (!introOnScreen()) callOn("Kartica pokloni_2", "Pokloni", "ClosePokloni");
}

namespace {

void showBackground(MainClass& self, size_t entry) {
    SoundManager::PlayClick();
    self.ClearAllBackgrpunds();
    if (entry < self.listBackgrounds.size() && self.listBackgrounds[entry]) self.listBackgrounds[entry]->setActive(true);
}

}  // namespace

// The buttons run against the list: "Pozadina dugme1" shows entry 2 and "Pozadina dugme003" entry
// 0.
void MainClass::rowBackground2(const Release&) { showBackground(*this, 2); }
void MainClass::rowBackground1(const Release&) { showBackground(*this, 1); }
void MainClass::rowBackground0(const Release&) { showBackground(*this, 0); }

// The camera thumbnail turns the live camera background on and off.
void MainClass::rowCameraPlay(const Release&) {
    SoundManager::PlayClick();
    PhoneCamera* camera = phoneCameraComponent();
    if (!camera) return notAvailable("PhoneCamera");
    if (camera->gameObject().activeSelf()) camera->ResizeMinThumb();
    else camera->ResizeMaxThumb();
}

void MainClass::rowScreenShot(const Release& r) {
    if (flashButton) flashButton->setActive(true);
    restartView();
    // A release elsewhere still shows the flash button and restarts the view, but does not enter
    // photo mode.
    if (r.same) enterPhotoMode();
}

void MainClass::rowScreenShotClose(const Release&) {
    CloseGallery();
    if (flashButton) flashButton->setActive(false);
}

void MainClass::rowShutter(const Release&) {
    SoundManager::PlayShutter();
    // Set before the delayed PostaviText, which wraps whatever keyboardText holds when it runs.
    keyboardText = LanguageManager::shareText;
    invoke("PostaviText", 0.1);
    callOn("Blic", "Blic", "opaliBlic");
    startScreenshotEncode();
}

void MainClass::rowShareGallery(const Release&) {
    SoundManager::PlayClick();
    InAppReview* review = inAppReview ? inAppReview->getComponent<InAppReview>() : nullptr;
    // A missing review component is only logged; the photo is saved either way.
    if (review) review->StartReview();
    else logOnce("MainClass: no InAppReview for the store review");
    SaveToGallery();
}

void MainClass::rowShareFacebook(const Release&) {
    SoundManager::PlayClick();
    // Nothing is shared yet: this notes the type and opens the post text, and rowShareButton does
    // the sharing.
    shareType = "0";
    ShowPostText();
}

void MainClass::rowShareButton(const Release&) {
    if (postText) postText->setActive(false);
    if (shareIkone) shareIkone->setActive(true);
    shareByType();
}

void MainClass::rowGetTastature(const Release&) { ShowTastature(); }

void MainClass::rowShareTwitter(const Release&) {
    SoundManager::PlayClick();
    ShareTo("ShareToTwitter");
}

void MainClass::rowShareInstagram(const Release&) {
    SoundManager::PlayClick();
    ShareTo("ShareToInstagram");
}

void MainClass::rowShareClose(const Release&) {
    SoundManager::PlayClick();
    // keyBoard is null unless the caption was being edited. The session is closed before this
    // reference to it is dropped.
    if (keyBoard) {
        keyBoard->setActive(false);
        keyBoard.reset();
    }
    if (postText) postText->setActive(false);
    if (shareIkone) shareIkone->setActive(true);
}

void MainClass::rowOkvirSlikeClose(const Release&) {
    SoundManager::PlayClick();
    startCloseOkvirSlike();
}

void MainClass::rowSwitchCamera(const Release&) {
    SoundManager::PlayClick();
    callOn(phoneCamera, "PhoneCamera", "SwitchCamera");
}

void MainClass::rowBack(const Release&) {
    SoundManager::PlayClick();
    returnToIntro();
    if (KorvalenCMS* bridge = KorvalenCMS::Instance()) bridge->ShowBanner("Banner");
}

void MainClass::returnToIntro() {
    // Called before the lookup, so the ad call is made even when the intro camera is missing.
    Parser::ShowAd("BackMenu");
    eng::GameObject* cameraIntro = intro ? intro->find("Camera intro") : nullptr;
    if (!cameraIntro) return logOnce("MainClass: no \"Camera intro\" under the intro");
    cameraIntro->setActive(true);
    auto* introComponent = cameraIntro->getComponent<Intro>();
    if (introComponent && introComponent->animator) introComponent->animator->setInteger("Start", 2);
    else logOnce("MainClass: \"Camera intro\" has no Intro with an animator");
}
