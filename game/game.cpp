/*
 * Prepares a new world for the game and writes the game's part of the state dump.
 * registerWithWorlds adds setUpWorld as a reset hook; setUpWorld returns the static classes to
 * their start state, binds them to the world's preferences and scene, registers the component
 * readers, adds the dump callback and then lets the feature modules set themselves up. The dump
 * side is a set of small functions that turn static state and live components into JSON, and dump
 * gathers their results under one key per class. Resetting has to come before binding, because a
 * reset also drops what was bound for the previous world.
 */
#include "game/game.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/world/world.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/economy_components.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/localisation/localisation_components.hpp"
#include "game/menus/in_app_review.hpp"
#include "game/menus/intro.hpp"
#include "game/menus/intro_animation.hpp"
#include "game/menus/privacy_policy_loader.hpp"
#include "game/menus/reset_dugmici.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/notifications/notification_components.hpp"
#include "game/outfit/outfit_components.hpp"
#include "game/photo/photo_components.hpp"
#include "game/scene/main_class.hpp"
#include "game/scene_settings.hpp"
#include "game/scroller/scroller_components.hpp"
#include "game/services/korvalen_cms.hpp"
#include "game/view/view_components.hpp"

namespace Game {
namespace {

// Unlike the types registered with plainReader, the bridge takes one value from the scene file.
// The field itself is handed to the reader, which fills it in place; the other fields keep the
// values the constructor gave them.
std::unique_ptr<eng::Component> readKorvalen(const eng::Json& settings, eng::LoadContext& ctx) {
    auto bridge = std::make_unique<KorvalenCMS>();
    eng::componentFields(settings, ctx).read("transferObjectsBetweenScenes", bridge->transferObjectsBetweenScenes);
    return bridge;
}

// Ties the type name found in a scene file to the function that builds the component. The key is
// the class's own kTypeName, so renaming that constant breaks scene files that still use the old
// name. The types with settings to load bring their own read function, the others share
// plainReader.
void registerComponents(eng::ComponentTypes& types) {
    types.add(Input::kTypeName, plainReader<Input>);
    types.add(HidePartOfGirl::kTypeName, plainReader<HidePartOfGirl>);
    types.add(SoundManager::kTypeName, plainReader<SoundManager>);
    types.add(InAppReview::kTypeName, plainReader<InAppReview>);
    types.add(ResetDugmici::kTypeName, plainReader<ResetDugmici>);
    types.add(KorvalenCMS::kTypeName, readKorvalen);
    types.add(MainClass::kTypeName, MainClass::read);
    types.add(Intro::kTypeName, Intro::read);
    types.add(IntroAnimation::kTypeName, IntroAnimation::read);
    types.add(PrivacyPolicyLoader::kTypeName, PrivacyPolicyLoader::read);
}

eng::Json colorJson(const eng::Color& c) { return eng::Json::array({c.r, c.g, c.b, c.a}); }

// Writes an item with its field names as keys, so renaming a key changes the dump for whoever
// compares it. listTypeToDisabled is null when the item has no such list and an array when it has
// one, even an empty one, which keeps the two cases apart.
eng::Json itemJson(const struct_Item& i) {
    return eng::Json{{"name", i.name},
                     {"type", i.type},
                     {"typeIndex", i.typeIndex},
                     {"layerIndex", i.layerIndex},
                     {"texture", i.texture},
                     {"model", i.model},
                     {"material", i.material},
                     {"listTypeToDisabled", i.listTypeToDisabled ? eng::Json(*i.listTypeToDisabled) : eng::Json(nullptr)},
                     {"color", colorJson(i.color)},
                     {"colorDecal", colorJson(i.colorDecal)},
                     {"scaleTiling", i.scaleTiling},
                     {"thumbnail", i.thumbnail},
                     {"price", i.price},
                     {"isFree", i.isFree},
                     {"isNew", i.isNew},
                     {"dayNotification", i.dayNotification}};
}

// The entries of listItems are dereferenced unchecked, so a category must not hold an empty one.
// Both levels begin as JSON arrays rather than as default values: no categories gives [] and a
// category without items gives "items": [], not null.
eng::Json categoriesJson(const std::vector<Category>& categories) {
    eng::Json out = eng::Json::array();
    for (const auto& c : categories) {
        eng::Json items = eng::Json::array();
        for (const auto& item : c.listItems) items.push_back(itemJson(*item));
        out.push_back({{"name", c.name}, {"items", std::move(items)}});
    }
    return out;
}

eng::Json vecJson(const eng::Vec3& v) { return eng::Json::array({v.x, v.y, v.z}); }

// Collects the parser's static state. listCameraMove may not be set at all, which is dumped as
// null, while a list that is set but empty is dumped as [].
eng::Json parserJson() {
    eng::Json presets = nullptr;
    if (Parser::listCameraMove) {
        presets = eng::Json::array();
        for (const auto& v : *Parser::listCameraMove) presets.push_back(vecJson(v));
    }
    eng::Json dressed = eng::Json::array();
    for (const auto& e : Parser::listItemDressed) dressed.push_back({{"itemName", e.itemName}, {"category", e.category}});
    return eng::Json{{"currentCategory", Parser::currentCategory},
                     {"onSalePercent", Parser::onSalePercent},
                     {"isInterfaceBusy", Parser::isInterfaceBusy},
                     {"materials", Parser::materials},
                     {"listCategories", categoriesJson(Parser::listCategories)},
                     {"listFullCategories", categoriesJson(Parser::listFullCategories)},
                     {"listItemDressed", std::move(dressed)},
                     {"listCameraMove", std::move(presets)}};
}

// Reports how often each part is hidden, walking arrPartsName instead of the dictionary so that
// the names asked for are a fixed set. A name that is not in the dictionary is left out, and with
// no dictionary at all "numOfHide" is an empty object.
eng::Json hidePartsJson() {
    eng::Json counts = eng::Json::object();
    if (HidePartOfGirl::dicPartsGirl)
        for (const char* name : HidePartOfGirl::arrPartsName) {
            // find is used rather than operator[], which would insert the missing part and let a
            // dump change the game's state.
            auto it = HidePartOfGirl::dicPartsGirl->find(name);
            if (it != HidePartOfGirl::dicPartsGirl->end()) counts[name] = it->second.numOfHide;
        }
    eng::Json models = eng::Json::object();
    for (const auto& [model, parts] : HidePartOfGirl::dicModelsPart) models[model] = parts;
    return eng::Json{{"imeObjektaDevojke", HidePartOfGirl::imeObjektaDevojke},
                     {"dicModelsPart", std::move(models)},
                     {"numOfHide", std::move(counts)}};
}

// Shows the copies made by the last Input::refresh, not the engine's state now. After a refresh
// with the gate off, mousePosition is therefore Input::outsite and touchCount is 0, whatever the
// finger is doing.
eng::Json inputJson() {
    return eng::Json{{"overRideNeeded", Input::overRideNeeded}, {"c", Input::c},
                     {"mousePosition", vecJson(Input::mousePosition)}, {"touchCount", Input::touchCount},
                     {"multiTouchEnabled", Input::multiTouchEnabled}};
}

// The two ready flags are static and are written in any case. The rest belongs to the bridge
// component, so without an instance those keys are absent, not null.
eng::Json bridgeJson() {
    eng::Json out{{"cmsReady", KorvalenCMS::cmsReady}, {"bannerReady", KorvalenCMS::bannerReady}};
    if (const KorvalenCMS* bridge = KorvalenCMS::instance) {
        out["statusText"] = bridge->statusText;
        out["optionID"] = bridge->optionID;
        out["fieldID"] = bridge->fieldID;
        out["transferObjectsBetweenScenes"] = bridge->transferObjectsBetweenScenes;
        out["index"] = bridge->index;
        // Linked scene objects are dumped by name, because a pointer value would differ from run
        // to run. A link that is not set becomes null.
        const auto name = [](const eng::GameObject* o) { return o ? eng::Json(o->name()) : eng::Json(nullptr); };
        out["cenaSpustena"] = name(bridge->cenaSpustena);
        out["cena"] = name(bridge->cena);
        out["buy"] = name(bridge->buy);
        out["buyPartikli"] = name(bridge->buyPartikli);
        out["tempItem"] = bridge->tempItem ? itemJson(*bridge->tempItem) : eng::Json(nullptr);
    }
    return out;
}

}  // namespace

// Fills the object it is given and replaces only the keys it writes, so entries added by other
// dump callbacks stay. MainClass and Intro are looked up in the scene: with none there the key is
// missing, and with several the last one visited overwrites the others.
void dump(eng::World& world, eng::Json& game) {
    game["Parser"] = parserJson();
    world.scene().forEach<MainClass>([&](MainClass& main) { game["MainClass"] = main.dumpState(); });
    game["MyPlayer"] = {{"myMoney", MyPlayer::myMoney}, {"isFirstStart", MyPlayer::isFirstStart},
                        {"isInPhotoMode", MyPlayer::isInPhotoMode}};
    game["HidePartOfGirl"] = hidePartsJson();
    game["Input"] = inputJson();
    game["KorvalenCMS"] = bridgeJson();
    world.scene().forEach<Intro>([&](Intro& intro) {
        game["Intro"] = {{"clickedItem", intro.clickedItem}, {"releasedItem", intro.releasedItem}};
    });
    if (const PrivacyPolicyLoader* policy = PrivacyPolicyLoader::instance)
        game["PrivacyPolicyLoader"] = {{"textPrivacyPolicy", policy->textPrivacyPolicy},
                                       {"linkPrivacyPolicy", policy->linkPrivacyPolicy},
                                       {"emailPrivacyPolicy", policy->emailPrivacyPolicy}};
}

// Static state outlives a world, so without this a new world would start with the money, language
// and input gate left by the last one. It also clears pointers into the old world, such as the
// input source and the language resources, before anything can follow them.
void resetStatics() {
    Input::reset();
    Parser::reset();
    HidePartOfGirl::reset();
    MyPlayer::reset();
    SoundManager::reset();
    KorvalenCMS::reset();
    PrivacyPolicyLoader::reset();
    LanguageManager::reset();
}

// Runs in a fixed order: resetStatics first, since run later it would undo the bind calls, then
// the bindings and readers, then the modules.
void setUpWorld(eng::World& world) {
    resetStatics();
    Parser::bind(&world.prefs(), world.options().saveDir);
    HidePartOfGirl::bind(&world.scene());
    MyPlayer::bind(&world.scene());
    KorvalenCMS::bind(&world.scene());
    registerComponents(world.componentTypes());
    // The callback copies a plain pointer that does not own the world, so it may be called only
    // while this world is alive.
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) { dump(*w, game); });
    // The item strip and the model view bring their own readers, links and dump.
    setUpScroller(world);
    setUpView(world);
    // After the strip: it clears the tiles' text fitter, which the languages install.
    setUpLocalisation(world);
    setUpEconomy(world);
    setUpNotifications(world);
    setUpPhoto(world);
    setUpOutfit(world);
}

void registerWithWorlds() {
    // One flag for the whole process. A second hook would run setUpWorld twice on each new world,
    // registering the readers and the dump callback twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    eng::World::addResetHook(setUpWorld);
}

}  // namespace Game
