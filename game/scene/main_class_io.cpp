// MainClass: scene-file settings, calls by name and the dump.
#include "engine/scene/component_fields.hpp"
#include "game/scene/main_class.hpp"
#include "game/scene_settings.hpp"

using Game::readObject;
using Game::readObjects;

// Creates the component and hands each reader the address of the field it fills. Ownership stays
// in main until it is returned as a plain Component.
std::unique_ptr<eng::Component> MainClass::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto main = std::make_unique<MainClass>();
    MainClass* m = main.get();
    // The quoted keys are looked up in the scene settings exactly as spelled here, so renaming a
    // field must leave its key alone. The order inside listGameObject matters too: the index is
    // the layer number that PutOn and DeselectOthers work with.
    readObjects(settings, "listGameObject", ctx, &m->listGameObject);
    readObjects(settings, "lisCategoryButtons", ctx, &m->lisCategoryButtons);
    readObjects(settings, "listBackgrounds", ctx, &m->listBackgrounds);
    readObjects(settings, "listParticles", ctx, &m->listParticles);
    readObject(settings, "go_LeftMain", ctx, &m->go_LeftMain);
    readObject(settings, "go_TrailCategory", ctx, &m->go_TrailCategory);
    readObject(settings, "flashButton", ctx, &m->flashButton);
    readObject(settings, "inAppReview", ctx, &m->inAppReview);
    readObject(settings, "screenShotChild", ctx, &m->screenShotChild);
    readObject(settings, "freeCoins", ctx, &m->freeCoins);
    readObject(settings, "slikaj", ctx, &m->slikaj);
    readObject(settings, "switchCamera", ctx, &m->switchCamera);
    readObject(settings, "holderTutorialGesture", ctx, &m->holderTutorialGesture);
    eng::componentFields(settings, ctx).read("clip", m->clip);
    return main;
}

const eng::MethodTable* MainClass::methods() const {
    // Built on the first call and then shared by every MainClass, so the returned pointer stays
    // valid. A caller by name has to match the quoted text, which therefore must not follow a
    // rename of the method.
    static const eng::MethodTable table = eng::MethodTable::of<MainClass>()
        .add("PostaviText", &MainClass::PostaviText)
        .add("ResetCategory", &MainClass::ResetCategory)
        .add("itemClecked", &MainClass::itemClecked)
        .add("ZoomGirlIn", &MainClass::ZoomGirlIn)
        .add("setAllSpeed", &MainClass::setAllSpeed)
        .add("sinhronizedTimesAnimation", &MainClass::sinhronizedTimesAnimation)
        .add("SetResetDugmiciAccessories", &MainClass::SetResetDugmiciAccessories)
        .add("ClearAllBackgrpunds", &MainClass::ClearAllBackgrpunds)
        .add("ShareTo", &MainClass::ShareTo)
        .add("GetInApp_Jar", &MainClass::GetInApp_Jar)
        .add("PlayVideoV4VC", &MainClass::PlayVideoV4VC)
        .add("SaveToGallery", &MainClass::SaveToGallery)
        .add("ShowPostText", &MainClass::ShowPostText)
        .add("ShowTastature", &MainClass::ShowTastature)
        .add("CloseGallery", &MainClass::CloseGallery);
    return &table;
}

eng::Json MainClass::dumpState() const {
    eng::Json worn = eng::Json::array();
    // An empty slot is dumped as null instead of being left out, so a position in the array is
    // still the layer number: three layers with the middle one empty give object, null, object.
    for (const eng::GameObject* o : listGameObject)
        worn.push_back(o ? eng::Json{{"name", o->name()}, {"active", o->activeSelf()}} : eng::Json(nullptr));
    return eng::Json{{"currentCategory", currentCategory},      {"isIncialSetItem", isIncialSetItem},
                     {"isFreeToTapCategory", isFreeToTapCategory}, {"keyboardText", keyboardText},
                     {"shareType", shareType},                  {"countScreenshot", countScreenshot},
                     {"clickedItem", clickedItem},              {"releasedItem", releasedItem},
                     {"dataPathScreenshoot", dataPathScreenshoot}, {"listGameObject", worn}};
}

