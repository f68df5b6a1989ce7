// Wardrobe: start-up, watching the outfit, the buttons and the keys.
#include "game/outfit/wardrobe.hpp"

#include <chrono>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/keyboard.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "game/outfit/find_named.hpp"
#include "game/scene/main_class.hpp"

namespace {

// Panels of the rewards that count as in while their local y is below these.
constexpr const char* kDailyPanel = "Claim money_2";
constexpr const char* kGiftsCard = "Kartica pokloni_2";

// A null object counts as not in, so a panel the scene lacks blocks nothing.
bool localYBelow(eng::GameObject* object, float y) { return object && object->localPosition().y < y; }

}  // namespace

void Wardrobe::awake() {
    eng::GameObject* camera = gameObject().scene().find("Main Camera");
    main_ = camera ? camera->getComponent<MainClass>() : nullptr;
    // A null layer still adds an empty name, so that the index stays the layer's number.
    if (main_)
        for (const eng::GameObject* o : main_->listGameObject) sceneLayerNames_.push_back(o ? o->name() : "");
    if (!main_) eng::Log::error("Wardrobe: no MainClass on \"Main Camera\"; undo, randomise and looks are off");
    // The seed comes from the world's options, so a run with the same seed and the same draws
    // gives the same random outfits.
    rng_.seed(eng::worldOf(*this).options().seed);
    auto& scene = gameObject().scene();
    undo_ = Outfit::findNamed(scene, "Undo");
    redo_ = Outfit::findNamed(scene, "Redo");
    randomise_ = Outfit::findNamed(scene, "Randomise");
    looks_ = Outfit::findNamed(scene, "Looks");
}

void Wardrobe::start() {
    // Before the restore's first cosmetic (it lands a frame after the scene starts).
    if (main_) {
        // cosmeticsFromEntries() goes back to these when an outfit leaves a cosmetic layer empty.
        // A cosmetic already applied here would be taken for the model's own look.
        if (main_->matTelo) defaults_.skin = main_->matTelo->color();
        if (main_->matGlava) defaults_.head = main_->matGlava->color();
        if (main_->matOci) defaults_.eyes = main_->matOci->mainTexture();
        if (main_->matGlava) defaults_.makeUp = main_->matGlava->getTexture("_DecalTex");
    }
}

// While a put-on runs the outfit may be half changed; watch() would record that as a step of its
// own. Wear() keeps this false for its whole run through applying_.
bool Wardrobe::settled() const {
    return main_ && !main_->isIncialSetItem && !applying_ && !main_->isSequenceRunning("IzaberiItem");
}

bool Wardrobe::available() const { return settled() && screenFree(); }

bool Wardrobe::screenFree() const {
    if (!main_) return false;
    const eng::Scene& scene = gameObject().scene();
    const MainClass& main = *main_;
    if (Outfit::shown(cameraIntro_.get(scene, [&] { return main.intro ? main.intro->find("Camera intro") : nullptr; })))
        return false;
    const auto shownNamed = [&](Outfit::SceneLink& link, const char* name) {
        return Outfit::shown(link.get(scene, [&] { return Outfit::findNamed(scene, name); }));
    };
    if (localYBelow(shownNamed(dailyPanel_, kDailyPanel), MainClass::kDailyPanelInBelow)) return false;
    if (localYBelow(shownNamed(giftsCard_, kGiftsCard), MainClass::kGiftsCardInBelow)) return false;
    if (Parser::isInterfaceBusy || MyPlayer::isInPhotoMode || eng::worldOf(*this).keyboard().current()) return false;
    return true;
}

// The order matters: watch() records a change that has just settled before a key or tap can undo
// it, and the buttons come last, so they follow the history as this frame's commands leave it.
void Wardrobe::lateUpdate() {
    if (!main_) return;
    watch();
    labels_.update(gameObject().scene(), eng::worldOf(*this).resources());
    keys();
    taps();
    refreshButtons();
}

// A settled change of the outfit is one step; the first settled outfit
// (after the restore at start) is where the history begins.
void Wardrobe::watch() {
    if (!settled()) return;
    if (!history.started()) return history.reset(capture());
    // Wear() stores what it put on as the current outfit before it ends, so its result matches
    // here and does not become a second step.
    if (!liveMatches(*history.current())) history.commit(capture());
}

void Wardrobe::keys() {
    const bool ctrl = Input::GetKey(kLeftCtrl) || Input::GetKey(kRightCtrl);
    const bool shift = Input::GetKey(kLeftShift) || Input::GetKey(kRightShift);
    // Shift matters only with Z; R is taken only without Ctrl.
    if (ctrl && Input::GetKeyDown(kKeyZ)) shift ? Redo() : Undo();
    else if (ctrl && Input::GetKeyDown(kKeyY)) Redo();
    else if (!ctrl && Input::GetKeyDown(kKeyR)) Randomise();
}

void Wardrobe::taps() {
    // The controller has hit-tested this release already (nothing while the intro shows).
    if (!Input::GetMouseButtonUp(0) || main_->clickedItem.empty() || main_->clickedItem != main_->releasedItem) return;
    onTap(main_->clickedItem);
}

void Wardrobe::onTap(const std::string& name) {
    if (name == "Undo") Undo();
    else if (name == "Redo") Redo();
    else if (name == "Randomise") Randomise();
}

bool Wardrobe::Undo() {
    if (!available()) return false;
    // Read before undo() moves the position: from 3 it moves to 2, and Wear() gets 3 so that it
    // can walk back there if a garment's files cannot be fetched.
    const size_t from = history.position();
    const OutfitState* target = history.undo();
    if (!target) return false;
    // Wear() takes the outfit by value, so it does not depend on the history's vector while it
    // runs over several frames. True means only that it has started.
    startSequence("Wear", Wear(this, *target, from));
    return true;
}

bool Wardrobe::Redo() {
    if (!available()) return false;
    const size_t from = history.position();
    const OutfitState* target = history.redo();
    if (!target) return false;
    startSequence("Wear", Wear(this, *target, from));
    return true;
}

bool Wardrobe::Randomise() {
    // Checked here as well as in WearEntries(), because randomEntries() draws from the decks: a
    // refused press must not use up cards.
    if (!available()) return false;
    return WearEntries(randomEntries());
}

bool Wardrobe::WearEntries(std::vector<struct_ItemDressed> entries) {
    // The list needs one entry per layer, since Wear() puts it in place of the whole worn-items
    // list.
    if (!available() || entries.size() != Parser::listItemDressed.size()) return false;
    OutfitState target;
    target.entries = std::move(entries);
    // Only the entries are filled in. Without a starting position Wear() works out the shown
    // layers, materials and take-off buttons from them and records the result as a new step.
    startSequence("Wear", Wear(this, std::move(target), std::nullopt));
    return true;
}

namespace {

// A button's picture and label at full strength or greyed, and tappable or not.
void setButton(eng::GameObject* button, bool on) {
    if (!button) return;
    const float alpha = on ? 1.0f : Wardrobe::kGreyAlpha;
    if (auto* sprite = button->getComponent<eng::SpriteRenderer>()) sprite->color.a = alpha;
    // Greying alone would leave the button open to taps; the disabled collider is what stops them.
    if (auto* collider = button->getComponent<eng::BoxCollider>()) collider->setEnabled(on);
    if (button->childCount() > 0)
        if (auto* text = button->child(0)->getComponent<eng::TextMesh>()) text->color.a = alpha;
}

}  // namespace

void Wardrobe::refreshButtons() {
    // Asked once for all four buttons, so they agree within a frame. Undo and Redo also need a
    // step to move to.
    const bool free = available();
    setButton(undo_, free && history.canUndo());
    setButton(redo_, free && history.canRedo());
    setButton(randomise_, free);
    setButton(looks_, free);
}

eng::Json Wardrobe::dumpState() const {
    eng::Json out = wornJson();
    // The history and deck parts are nested here; setUpOutfit() moves them to the top level of the
    // game dump.
    out.update(eng::Json{{"busy", applying_},
                     {"available", available()},
                     {"OutfitHistory", {{"size", history.steps()}, {"position", history.position()},
                                        {"canUndo", history.canUndo()}, {"canRedo", history.canRedo()}}},
                     {"OutfitDecks", decks.dumpState()}});
    return out;
}

// Takes nothing from the settings: awake() finds the controller and the buttons by name in the
// scene.
std::unique_ptr<eng::Component> Wardrobe::read(const eng::Json&, eng::LoadContext&) {
    return std::make_unique<Wardrobe>();
}
