/*
 * Hooks the language manager into a world and reports its state. The set-up resets the manager's
 * static state, binds it to the world's resources, gives the tiles their text fitter, then
 * registers the component reader and a dump callback. When a dump is taken, that callback gathers
 * the static fields, the texts and the fields of the managers in the scene into one JSON object.
 */
#include "game/localisation/localisation_components.hpp"

#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/localisation/text_mesh_extensions.hpp"
#include "game/scroller/quad_item.hpp"

namespace {

void fitBuyText(eng::TextMesh& text) { TextMeshExtensions::AdjustFontSize(text, true, true); }

// The table runs parallel to the indexes of textAt(): index 4 is written under "collect", while 2,
// 3 and 17 have a null name and are left out. A text inserted in the manager needs its name
// inserted at the same index here.
eng::Json texts() {
    static const char* const names[LanguageManager::kTextCount] = {
        "freeCoins", "play", nullptr, nullptr, "collect", "newStr", "greatNewItems", "moreItems", "coming", "share",
        "imageSaved", "newItemRecived", "allItemsSake", "dailyRewards", "shareText", "shareTextInstagram", "buy",
        nullptr};
    eng::Json out = eng::Json::object();
    for (int i = 0; i < LanguageManager::kTextCount; ++i)
        if (names[i]) out[names[i]] = *LanguageManager::textAt(i);
    return out;
}

eng::Json dumpState(eng::World& world) {
    eng::Json out{{"chosenLanguage", LanguageManager::chosenLanguage},
                  {"languageActive", LanguageManager::languageActive},
                  {"badLanguages", LanguageManager::badLanguages},
                  {"badLanguages2", LanguageManager::badLanguages2}};
    out.update(texts());
    // With no manager in the scene these keys are absent; with several, the last one visited
    // overwrites the others.
    world.scene().forEach<LanguageManager>([&](LanguageManager& m) {
        out["font"] = m.chosenFont;
        out["regularFont"] = m.regularFont;
        out["fallBackFont"] = m.fallBackFont;
        out["koreanFont"] = m.koreanFont;
        out["startMov"] = m.startMov;
        out["moving"] = m.moving;
        out["forceY"] = m.forceY;
        out["aspectRatio"] = m.aspectRatio;
        out["clickedOn"] = m.clickedOn ? eng::Json(m.clickedOn->name()) : eng::Json(nullptr);
    });
    return out;
}

}  // namespace

void setUpLocalisation(eng::World& world) {
    LanguageManager::reset();
    LanguageManager::bind(&world.resources());
    QuadItem::fitBuyText = fitBuyText;
    world.componentTypes().add(LanguageManager::kTypeName, LanguageManager::read);
    eng::World* w = &world;
    // The callback holds the world's address, so it must not be run after the world is gone. It
    // reads the state when the dump is taken, not at set-up.
    world.addGameDump([w](eng::Json& game) { game["LanguageManager"] = dumpState(*w); });
}
