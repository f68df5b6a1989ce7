#pragma once
// The dressing scene's controller, on "Main Camera".
//
// Creation collects the scene objects and the model's shared materials;
// start loads the wallet, links the item strip and the model view, pins the
// side panels to the screen edges (again after a resize) and starts
// the loading sequences (catalog, then model parts; the catalog starts the
// restore of the worn outfit). Every frame, after all updates, it reads the
// pointer and the Back key through the input gate, hit-tests presses and
// releases with a ray from the main camera, and dispatches a release on the
// name of the object where the press began (dispatchTable()).
//
// Also here: the category change (UbaciKategoriju, ResetCategory) and putting
// an item on the model (itemClecked, IzaberiItem and their helpers).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"
#include "game/catalog/struct_item.hpp"

namespace eng {
class Camera;
class KeyboardSession;
class LoadContext;
class ComponentTypes;
class TextMesh;
}
namespace PhotoCapture {
struct Rect;
}
class PhoneCamera;
class ClickEvent;
class ItemStrip;
class ModelView;

class MainClass : public eng::ComponentOf<MainClass> {
public:
    static constexpr const char* kTypeName = "MainClass";
    static constexpr int kBackKey = 27;
    static constexpr int kWaterLayer = 4;      // scene layer of worn objects; the tap ray ignores it
    static constexpr float kRayDistance = 500;
    // Model layers (the outfit's slots, `layerIndex`) that put-on treats apart.
    static constexpr int kBagLayer = 4;
    static constexpr int kMakeUpLayer = 9;
    static constexpr int kEyesLayer = 10;
    static constexpr int kSkinLayer = 11;
    static constexpr float kBagScale = 0.38f;     // a bag's local scale in its holder
    static constexpr int kParticleBurst = 30;     // particles of one put-on
    static constexpr int kStripPool = 30;         // tiles of the strip's one row
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kLowMemoryMb = 600;      // below it the mirror is hidden
    static constexpr int kAccessoriesCategory = 4;   // its bar brings in the reset panel
    static constexpr float kPhotoBarMargin = 0.45f;  // photo-mode buttons, right of the screen edge
    static constexpr float kCaptionHalfWidth = 0.8f;      // the caption wraps beyond this half-width
    // Panels count as in while their local y is below these lines.
    static constexpr float kDailyPanelInBelow = 0.2f;
    static constexpr float kGiftsCardInBelow = -2.9f;

    // Links to the item strip ("scroll_Camera") and the model view ("Main Camera2").
    ItemStrip* scroller = nullptr;
    ModelView* rotationScript = nullptr;
    eng::GameObject* holderTorbicaRame = nullptr;
    eng::GameObject* holderTorbicaRuka = nullptr;
    eng::GameObject* doll = nullptr;
    std::string clip;   // name of the model's idle clip (and of its animation state)
    eng::GameObject* phoneCamera = nullptr;
    eng::GameObject* intro = nullptr;
    eng::GameObject* okvirSlika = nullptr;
    eng::GameObject* shareIkone = nullptr;
    eng::GameObject* shareIkoneWindows = nullptr;
    eng::GameObject* screenShotChild = nullptr;
    eng::GameObject* freeCoins = nullptr;
    eng::GameObject* slikaj = nullptr;
    eng::GameObject* switchCamera = nullptr;
    eng::GameObject* holderTutorialGesture = nullptr;
    eng::GameObject* postText = nullptr;
    eng::GameObject* resetAccessories = nullptr;
    std::string clickedItem;
    std::string releasedItem;
    std::vector<eng::GameObject*> listGameObject;
    std::vector<eng::GameObject*> lisCategoryButtons;
    std::vector<eng::GameObject*> listBackgrounds;
    std::vector<eng::GameObject*> listParticles;
    int currentCategory = -1;
    int countScreenshot = 0;
    eng::GameObject* go_LeftMain = nullptr;
    eng::GameObject* go_TrailCategory = nullptr;
    eng::MaterialPtr matGlava;
    eng::MaterialPtr matTelo;
    eng::MaterialPtr matOci;
    bool isFreeToTapCategory = true;
    // The category whose items the strip's tiles show; -1 while it is being
    // refilled (from a category tap until the new tiles are in), when a tap
    // on a tile does nothing.
    int stripCategory = -1;
    bool isIncialSetItem = true;
    // Put-ons between taking their layer's object out of listGameObject and
    // putting the new one in (the list is one short meanwhile): one at a time.
    int putOnsDressing = 0;
    std::shared_ptr<eng::KeyboardSession> keyBoard;
    std::string keyboardText = "Share photo!";
    std::string shareType = "0";
    std::string dataPathScreenshoot;
    eng::GameObject* flashButton = nullptr;
    eng::GameObject* inAppReview = nullptr;   // the object carrying InAppReview

    // --- Engine entry points.
    void awake() override;   // creation
    void start() override;
    void lateUpdate() override;   // the frame step
    void onDestroy() override;

    // --- Hit test and dispatch.
    std::string RaycastFunction(const eng::Vec3& vector);
    void ClearAllBackgrpunds();
    // One release: what the press began on and where it ended.
    struct Release {
        std::string clicked;
        std::string key;          // clicked up to its first "_"
        std::string afterFirst;   // clicked after its first "_"
        bool hasNumber = false;
        int number = 0;           // between the first and the second "_"
        bool same = false;
    };
    struct DispatchRow {
        int row;          // the row's number in the table of buttons
        const char* text;
        bool wholeName;   // compare the whole name instead of the key
        bool needsSame;   // effect only when the release is on the pressed object
        void (MainClass::*effect)(const Release&);
    };
    static const std::vector<DispatchRow>& dispatchTable();
    static Release makeRelease(const std::string& clicked, const std::string& released);
    // Number of the row `clicked` matches (the first that does), 0 for none.
    static int matchRow(const std::string& clicked);
    static int matchIndex(const std::string& clicked);
    void dispatch(const Release& release);

    // --- Category bar.
    void ResetCategory();
    static eng::Sequence UbaciKategoriju(MainClass* self, int index);
    static eng::Sequence WaitForAnimation2(eng::GameObject* go_temp);
    static eng::Sequence WaitForAnimation(MainClass* self, eng::GameObject* go_temp);

    // --- Putting on an item.
    void itemClecked(int ind);
    static eng::Sequence IzaberiItem(MainClass* self, std::string name, int kategorija);
    // IzaberiItem of an item the player chose (recorded at once; while the
    // restore at start runs, put on after it) or of one being put back (the
    // restore, undo, looks: nothing recorded). IzaberiItem tells them apart
    // by isIncialSetItem; a tap on the strip is always the player's.
    static eng::Sequence PutOn(MainClass* self, std::string name, int kategorija, bool restoring);
    void DeselectOthers(int index, eng::GameObject* obj, const struct_Item& item);
    void ZoomGirlIn(int indexL);
    void setAllSpeed(int speedSet);
    void sinhronizedTimesAnimation();
    void SetResetDugmiciAccessories();

    // --- Loading sequences.
    static eng::Sequence ReadXMLItem(MainClass* self);
    static eng::Sequence ReadXMLHideItem(MainClass* self);
    static eng::Sequence ReadTxtItemDressed(MainClass* self);

    // --- Photo mode: entering it, the capture and the picture frame.
    void enterPhotoMode();
    void startScreenshotEncode();
    static eng::Sequence ScreenshotEncode(MainClass* self);
    void startCloseOkvirSlike();
    static eng::Sequence CloseOkvirSlike(MainClass* self);

    // --- Saving, sharing and leaving photo mode.
    void SaveToGallery();
    void ShareTo(const std::string& function);
    void ShowPostText();
    void CloseGallery();
    // The file of the last photo: dataPathScreenshoot + "/Screenshot" + countScreenshot + ".png".
    std::string photoPath() const;

    // --- Caption.
    void ShowTastature();
    void PostaviText();
    static std::string WrapKeyboardText(const std::string& text, eng::TextMesh* texmesh, float bound);

    // --- Operations of later screens (coins, ads, languages).
    void SetActiveAdMobBaner(bool flag);
    void GetInApp_Jar();
    void PlayVideoV4VC();
    bool languageActive();
    bool CheckForInternetConnection();

    const eng::MethodTable* methods() const override;
    // The "MainClass" part of the game's dump.
    eng::Json dumpState() const;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    // Dispatch effects, one per row.
    void rowCategory(const Release& r);
    void rowTakeOff(const Release& r);
    void rowInAppGet(const Release& r);
    void rowClickOnly(const Release& r);
    void rowClaimMoney(const Release& r);
    void rowKarticaPokloni(const Release& r);
    void rowBackground2(const Release& r);
    void rowBackground1(const Release& r);
    void rowBackground0(const Release& r);
    void rowCameraPlay(const Release& r);
    void rowScreenShot(const Release& r);
    void rowScreenShotClose(const Release& r);
    void rowShutter(const Release& r);
    void rowShareGallery(const Release& r);
    void rowShareFacebook(const Release& r);
    void rowShareButton(const Release& r);
    void rowGetTastature(const Release& r);
    void rowShareTwitter(const Release& r);
    void rowShareInstagram(const Release& r);
    void rowShareClose(const Release& r);
    void rowOkvirSlikeClose(const Release& r);
    void rowSwitchCamera(const Release& r);
    void rowBack(const Release& r);

    // Frame step pieces.
    // Pins the side panel to the left screen edge and the photo-mode bar to
    // the right one; the frame step pins them again after a resize (a
    // window resized, a phone turned).
    void pinSidePanels();
    void keyboardStep();
    void backKeyStep();
    void pointerStep();
    void shareByType();
    void returnToIntro();
    bool introOnScreen() const;
    // The camera on this object, else the one tagged "MainCamera".
    eng::Camera* mainCamera() const;

    // Put-on pieces.
    void putOnFeedback(int layer);
    void playParticles(int entry);
    void hangBag(eng::GameObject* temp, const struct_Item& item, const eng::TexturePtr& texture);
    void dressGarment(eng::GameObject* temp, const struct_Item& item, const eng::TexturePtr& texture);
    void applyCosmetic(int layer, const struct_Item& item);
    // The texture `folder` + item.texture; none when it cannot be loaded, said
    // once per item with what is `skipped`.
    eng::TexturePtr itemTexture(const std::string& folder, const struct_Item& item, const char* skipped) const;
    // The model object of an item, hidden and on the worn layer; none (logged)
    // when its resource is missing.
    eng::GameObject* instantiateModel(const struct_Item& item);
    // Puts `worn` in `layer`'s place of listGameObject, destroying `old`.
    void replaceWorn(int layer, eng::GameObject* old, eng::GameObject* worn);
    // The item's texture, tiling and tints on `m`; the alphas stay those of `alphas`.
    static void paint(eng::Material& m, const struct_Item& item, const eng::TexturePtr& texture,
                      const eng::Material& alphas);
    // `worn`'s idle clip at the model's time, and turned as the model stands.
    void alignWithModel(eng::GameObject* worn);
    void setTakeOffButton(int button, bool on);
    void restartView();
    void subscribeToStrip();

    // Photo-mode pieces.
    PhoneCamera* phoneCameraComponent() const;
    void hideForCapture();
    void showAfterCapture();
    bool flashActive();
    PhotoCapture::Rect photoRect();
    // What the capture hid and whether it was shown before.
    std::vector<std::pair<eng::GameObject*, bool>> hiddenForCapture_;

    // Objects and components found by name; a missing one is logged once.
    eng::GameObject* findObject(std::string_view name) const;
    void callOn(std::string_view objectName, std::string_view componentType, std::string_view method);
    void callOn(eng::GameObject* object, std::string_view componentType, std::string_view method);
    void notAvailable(std::string_view what) const;
    void logOnce(const std::string& line) const;
    mutable std::set<std::string, std::less<>> loggedOnce_;
    eng::Vec2 pinnedScreen_{0, 0};      // the screen size the side panels were pinned for
    ClickEvent* onClicked_ = nullptr;   // the strip's tap event while itemClecked is subscribed
    int onClickedToken_ = 0;
};
