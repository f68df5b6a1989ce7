// MainClass: putting an item on the model.
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/hide_part_of_girl.hpp"
#include "game/catalog/parser.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scene/item_files.hpp"
#include "game/scene/main_class.hpp"
#include "game/scroller/item_strip.hpp"
#include "game/scroller/strip_tile.hpp"
#include "game/view/model_view.hpp"
#include "game/scene/take_off_buttons.hpp"

namespace {

// The number between the first and the second "_" ("item_4" -> 4, "gornji_1" -> 1).
std::optional<int> numberAfterFirstUnderscore(const std::string& text) {
    const auto pieces = eng::split(text, "_");
    // Text without an underscore has no second piece and gives no number.
    if (pieces.size() < 2) return std::nullopt;
    return eng::parseInt(pieces[1]);
}

// The item at a position of a category, or null when either index is out of range; a
// currentCategory of -1 therefore ends as "no item" instead of a bad access.
ItemPtr itemAt(int category, int position) {
    if (category < 0 || category >= static_cast<int>(Parser::listCategories.size())) return nullptr;
    const auto& items = Parser::listCategories[category].listItems;
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    return items[position];
}

// Tolerates empty layer slots and objects without an Animation, so loops over listGameObject need
// no checks of their own.
eng::AnimationState* idleState(eng::GameObject* object, const std::string& clip) {
    auto* anim = object ? object->getComponent<eng::Animation>() : nullptr;
    return anim ? anim->state(clip) : nullptr;
}

// Counts a put-on from taking its layer's object out until it ends (or is stopped).
class Dressing {
public:
    explicit Dressing(int& count) : count_(count) { ++count_; }
    ~Dressing() { --count_; }
    // A copy would lower the counter twice for one raise and let a waiting put-on in too early.
    Dressing(const Dressing&) = delete;
    Dressing& operator=(const Dressing&) = delete;

private:
    int& count_;
};

}  // namespace

// A free item is put on at once; any other only gets the buy button on its tile. ind is the item's
// position within the current category, and PutOn reads it back out of the name built here, so
// "item_4" means position 4.
void MainClass::itemClecked(int ind) {
    // A tile still showing the previous category's item: the tap does nothing.
    if (stripCategory != currentCategory) return;
    ItemPtr item = itemAt(currentCategory, ind);
    if (!item) {
        eng::Log::error("MainClass.itemClecked: no item " + std::to_string(ind) + " in category " +
                        std::to_string(currentCategory));
        return;
    }
    if (item->isFree) {
        SoundManager::PlayClick();
        if (scroller) scroller->resetBuyRendererInScrolls();
        else notAvailable("HorizontalMultyScroll.resetBuyRendererInScrolls");
        // Stops the idle clips of the model and the garments; PutOn sets the speed back to 1 when
        // the item has been applied.
        setAllSpeed(0);
        // The player's choice, also while the restore at start still runs.
        startSequence("IzaberiItem", PutOn(this, "item_" + std::to_string(ind), currentCategory, false));
        return;
    }
    // The tiles are reused: items whose positions differ by kStripPool share one tile, so the
    // remainder finds the one showing this item.
    eng::GameObject* tile = gameObject().scene().find("item0_" + std::to_string(ind % kStripPool));
    StripTile* quad = tile ? tile->getComponent<StripTile>() : nullptr;
    if (quad) quad->showBuyButton(item);
    else notAvailable("QuadItem.showBuyButton");
}

// Not a coroutine itself, so isIncialSetItem is read at the moment of the call. A put-on begun by
// the restore stays a restoring one even if it finishes after the flag is cleared.
eng::Sequence MainClass::IzaberiItem(MainClass* self, std::string name, int kategorija) {
    return PutOn(self, std::move(name), kategorija, self->isIncialSetItem);
}

// Puts one item on its layer. A restoring run takes the saved category and leaves the worn-items
// list as it is; a player's choice records itself first, waits for the restore, and undoes its
// record if the garment cannot be had. Layers for skin, eyes and make-up only change materials and
// leave early.
eng::Sequence MainClass::PutOn(MainClass* self, std::string name, int kategorija, bool restoring) {
    const auto n = numberAfterFirstUnderscore(name);
    const int category = restoring ? kategorija : self->currentCategory;
    ItemPtr tempItem = n ? itemAt(category, *n) : nullptr;
    if (!tempItem) {
        eng::Log::error("MainClass.IzaberiItem: no item \"" + name + "\" in category " + std::to_string(category));
        co_return;
    }
    const int L = tempItem->layerIndex;
    // The worn-items list and listGameObject can differ in length, so the layer is checked against
    // each one separately.
    const bool listed = L >= 0 && L < static_cast<int>(Parser::listItemDressed.size());
    // A copy, taken before the new choice overwrites the entry, so that a failed put-on can write
    // it back.
    const struct_ItemDressed previous = listed ? Parser::listItemDressed[L] : struct_ItemDressed{"null", 0};
    if (!restoring) Parser::AddListItem(name, kategorija, L);
    // A choice gives way to a later choice for the same layer.
    const struct_ItemDressed wanted{name, kategorija};
    // Example: item_2 and then item_5 are tapped for the same layer while files are still coming.
    // When the first run resumes, the entry holds item_5, the comparison fails and it leaves
    // without touching the model.
    auto stillChosen = [restoring, L, listed, wanted] {
        return restoring || !listed || Parser::listItemDressed[L] == wanted;
    };
    // A choice made while the restore at start runs goes on once that is
    // over, as if made after it: it replaces what the restore put on its
    // layer and resolves its conflicts with the restored outfit.
    auto restored = [self] { return !self->isIncialSetItem; };
    if (!restoring) co_await eng::until(restored);

    if (L == kMakeUpLayer || L == kEyesLayer || L == kSkinLayer) {
        if (!restoring) self->ZoomGirlIn(0);
        co_await eng::nextFrame();
        if (!stillChosen()) co_return;
        self->applyCosmetic(L, *tempItem);
        self->setAllSpeed(1);
        co_return;
    }
    // The garment's files, fetched first where they are not here yet, then
    // its turn among put-ons whose files came in the same frame.
    FetchedFiles files;
    std::string skipped = tempItem->name + " is not put on";
    co_await FetchFiles(&eng::worldOf(*self), garmentFiles(*tempItem), std::move(skipped), &files);
    // While another put-on has its layer's object taken out, everything behind it sits one place
    // lower: with layer 4 out, the object of layer 7 is at index 6. Indexing by layer is right
    // only when the count is zero.
    auto listWhole = [self] { return self->putOnsDressing == 0; };
    co_await eng::until(listWhole);
    // Both waits above can last many frames, so the choice is checked again. Passing here also
    // means that the write-back below cannot overwrite a later choice.
    if (!stillChosen()) co_return;
    if (!files.failed.empty()) {
        if (!restoring && listed) Parser::AddListItem(previous.itemName, previous.category, L);
        co_return;
    }
    if (const TakeOffButton* button = takeOffButtonOfLayer(L)) self->setTakeOffButton(button->child, true);
    if (L < 0 || L >= static_cast<int>(self->listGameObject.size())) {
        eng::Log::error("MainClass.IzaberiItem: listGameObject has no layer " + std::to_string(L));
        co_return;
    }
    // Nothing between the wait for a zero count and this line gives up control, so two put-ons
    // cannot both get past it. The count drops when the sequence ends, after the new garment is
    // back in the list.
    const Dressing dressing(self->putOnsDressing);
    eng::GameObject* tempObj = self->listGameObject[L];
    self->listGameObject.erase(self->listGameObject.begin() + L);
    if (!restoring) self->putOnFeedback(L);

    eng::GameObject* temp = self->instantiateModel(*tempItem);
    if (!temp) {
        // No frame has passed since the erase, so the old object returns to exactly its former
        // index.
        self->listGameObject.insert(self->listGameObject.begin() + L, tempObj);
        // A garment that cannot be built does not stay in the saved outfit,
        // or every later start would try (and fail) again.
        if (!restoring && listed) Parser::AddListItem(previous.itemName, previous.category, L);
        co_return;
    }
    const eng::TexturePtr texture = self->itemTexture("GenTextures/", *tempItem, "the garment is drawn untextured");
    if (L == kBagLayer) {
        self->hangBag(temp, *tempItem, texture);
    } else {
        self->dressGarment(temp, *tempItem, texture);
    }
    // The new garment is still inactive and the old one still in place during this wait; the swap
    // below then happens without a frame in between.
    co_await eng::endOfFrame();

    temp->setActive(true);
    self->setAllSpeed(1);
    // Has to come before DeselectOthers, which takes numbers from the catalog as indexes into the
    // complete list.
    self->replaceWorn(L, tempObj, temp);
    self->DeselectOthers(0, nullptr, *tempItem);
    // Comes last because replaceWorn and DeselectOthers call Enable for the garments that go away;
    // one sharing a part with the new garment would otherwise undo this.
    HidePartOfGirl::Disable(temp->name());
}

// Returns an inactive copy, so the garment is not seen before it is parented and painted, or null
// when the prefab is missing, with the scene untouched. kWaterLayer is a layer of the scene
// object, unrelated to the item's layerIndex, and is set on the object and its direct children
// only.
eng::GameObject* MainClass::instantiateModel(const struct_Item& item) {
    const std::string modelPath = "FBX/" + item.model;
    const eng::GameObject* prefab = eng::worldOf(*this).resources().loadPrefab(modelPath);
    if (!prefab) {
        eng::Log::error(modelPath + " ne posoji u resursima");
        return nullptr;
    }
    eng::GameObject* temp = &gameObject().scene().instantiate(*prefab);
    temp->setActive(false);
    // The object is named after the last part of the path, so "a/1_GEO_b" becomes "1_GEO_b".
    // dressGarment, hangBag and HidePartOfGirl all go by that name.
    const auto slash = item.model.find_last_of('/');
    temp->setName(slash == std::string::npos ? item.model : item.model.substr(slash + 1));
    temp->setLayer(kWaterLayer);
    for (const auto& child : temp->children()) child->setLayer(kWaterLayer);
    return temp;
}

void MainClass::replaceWorn(int layer, eng::GameObject* old, eng::GameObject* worn) {
    // A garment that was already hidden had its Enable call in DeselectOthers, so only a shown one
    // needs it here. The name must be read before the object is destroyed.
    if (old && old->activeSelf()) HidePartOfGirl::Enable(old->name());
    if (old) gameObject().scene().destroy(old);
    // Runs after the destroy, so that what only the old garment used can be released.
    eng::worldOf(*this).resources().unloadUnused();
    // Limits the index to the end of the list: layer 12 with 11 entries left is appended at 11.
    const int at = std::min(layer, static_cast<int>(listGameObject.size()));
    listGameObject.insert(listGameObject.begin() + at, worn);
}

void MainClass::hangBag(eng::GameObject* temp, const struct_Item& item, const eng::TexturePtr& texture) {
    const std::string& name = temp->name();
    const std::string last2 = name.size() >= 2 ? name.substr(name.size() - 2) : name;
    // The last two characters of the model name choose the holder: "09", "10" and "11" go to
    // holderTorbicaRame, all others to holderTorbicaRuka.
    eng::GameObject* holder = (last2 == "09" || last2 == "10" || last2 == "11") ? holderTorbicaRame : holderTorbicaRuka;
    if (!holder) logOnce("MainClass: no bag holder for \"" + name + "\"");
    temp->setParent(holder, false);
    temp->setLocalPosition(eng::Vec3(0.0f));
    temp->setLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    temp->setLocalScale(eng::Vec3(kBagScale));
    auto* renderer = temp->getComponent<eng::Renderer3D>();
    if (!renderer) return logOnce("MainClass: the bag \"" + name + "\" has no renderer");
    if (eng::MaterialPtr m = renderer->material(0)) paint(*m, item, texture, *m);
}

namespace {

eng::MaterialPtr ownMaterial(eng::GameObject* object) {
    auto* renderer = object ? object->getComponent<eng::Renderer3D>() : nullptr;
    return renderer ? renderer->material(0) : nullptr;
}

// Looks one level deep only and needs a parent that is not null.
eng::GameObject* directChild(eng::GameObject* parent, const std::string& name) {
    for (const auto& c : parent->children())
        if (c->name() == name) return c.get();
    return nullptr;
}

}  // namespace

// Hangs the garment on the doll and paints either its single mesh or a left and right pair. The
// rotation is not set here but by alignWithModel at the end.
void MainClass::dressGarment(eng::GameObject* temp, const struct_Item& item, const eng::TexturePtr& texture) {
    temp->setParent(doll, false);
    temp->setLocalPosition(eng::Vec3(0.0f));
    temp->setLocalScale(eng::Vec3(1.0f));
    // The mesh is named like the object without its first two characters: "1_GEO_Odeca_Majica01"
    // has the child "GEO_Odeca_Majica01", or the same with "_L" and "_R".
    const std::string meshName = temp->name().size() > 2 ? temp->name().substr(2) : std::string();
    if (eng::MaterialPtr m = ownMaterial(directChild(temp, meshName))) {
        paint(*m, item, texture, *m);
    } else {
        eng::MaterialPtr left = ownMaterial(directChild(temp, meshName + "_L"));
        eng::MaterialPtr right = ownMaterial(directChild(temp, meshName + "_R"));
        if (!left || !right) logOnce("MainClass: the garment \"" + temp->name() + "\" has no mesh \"" + meshName +
                                     "\" nor the pair \"_L\"/\"_R\"; it keeps its own look");
        if (left) paint(*left, item, texture, *left);
        // The right half takes the left half's alphas, so the pair matches.
        if (left && right) paint(*right, item, texture, *left);
    }
    alignWithModel(temp);
}

// Colours come from the catalog item, but the alphas are those of the material passed last: a
// catalog red of (1, 0, 0) over an alpha of 0.5 gives (1, 0, 0, 0.5). Both colours are worked out
// before anything is set, because that material is often m itself.
void MainClass::paint(eng::Material& m, const struct_Item& item, const eng::TexturePtr& texture,
                      const eng::Material& alphas) {
    const eng::Color main{item.color.r, item.color.g, item.color.b, alphas.color().a};
    const eng::Color decal{item.colorDecal.r, item.colorDecal.g, item.colorDecal.b, alphas.getColor("_DecalColor").a};
    m.setMainTexture(texture);
    m.mainTextureScale = eng::Vec2(static_cast<float>(item.scaleTiling));
    m.setColor(main);
    m.setColor("_DecalColor", decal);
}

// Gives the garment's idle clip the model's current time, so the cloth moves with the body, and
// copies the model's rotation. Without the clip on either side only the rotation is copied. worn
// must not be null.
void MainClass::alignWithModel(eng::GameObject* worn) {
    eng::AnimationState* own = idleState(worn, clip);
    eng::AnimationState* model = idleState(doll, clip);
    if (own && model) {
        const float t = model->normalizedTime();
        own->setNormalizedTime(t);
        model->setNormalizedTime(t);
    }
    if (doll) worn->setRotation(doll->rotation());
}

// May return null. The callers pass that on to the material, and skipped tells the log what the
// player will see as a result.
eng::TexturePtr MainClass::itemTexture(const std::string& folder, const struct_Item& item, const char* skipped) const {
    const std::string path = folder + item.texture;
    eng::TexturePtr texture = eng::worldOf(*this).resources().loadTexture(path);
    if (!texture)
        logOnce("catalog item " + item.name + " (" + item.type + "): texture " + path + ".png cannot be loaded; " + skipped);
    return texture;
}

// Changes shared materials instead of objects. matGlava carries both the skin colour and the
// make-up, but in separate properties, so changing one keeps the other. Other layers do nothing.
void MainClass::applyCosmetic(int layer, const struct_Item& item) {
    if (layer == kSkinLayer) {
        const eng::Color skin{item.color.r, item.color.g, item.color.b, 1.0f};
        if (matTelo) matTelo->setColor(skin);
        if (matGlava) matGlava->setColor(skin);
    } else if (layer == kEyesLayer) {
        eng::TexturePtr eyes = itemTexture("SminkaTexture/", item, "the eyes keep no texture");
        if (matOci) matOci->setMainTexture(eyes);
    } else if (layer == kMakeUpLayer) {
        eng::TexturePtr makeUp = itemTexture("SminkaTexture/", item, "the make-up is left off");
        if (matGlava) matGlava->setTexture("_DecalTex", makeUp);
    }
}

void MainClass::playParticles(int entry) {
    eng::GameObject* emitter = entry >= 0 && entry < static_cast<int>(listParticles.size()) ? listParticles[entry] : nullptr;
    auto* particles = emitter ? emitter->getComponent<eng::ParticleEmitter>() : nullptr;
    if (particles) particles->emit(kParticleBurst);
    else logOnce("MainClass: listParticles has no emitter " + std::to_string(entry));
}

// Particles and camera for a player's choice; the restore skips this. The layer normally serves as
// emitter number and camera view alike, so layer 5 plays emitter 5 and zooms to view 5. Layer 3
// plays three emitters and restarts the view instead of zooming.
void MainClass::putOnFeedback(int layer) {
    switch (layer) {
        case 0: case 4: case 8: ZoomGirlIn(layer); break;
        case 1: playParticles(1); playParticles(0); ZoomGirlIn(1); break;
        case 3: playParticles(3); playParticles(0); playParticles(2); restartView(); break;
        case 9: case 10: case 11: ZoomGirlIn(0); break;
        default: playParticles(layer); ZoomGirlIn(layer); break;
    }
}

// Hides the shown layers the item's category names in its "hideitem" list;
// they keep their worn-items entries, except layer 3, which (outside the
// restore) is recorded empty and gives back layer 2 to a layer-1 item and
// layer 1 to a layer-2 item. The first two arguments are not used.
void MainClass::DeselectOthers(int, eng::GameObject*, const struct_Item& item) {
    if (!item.listTypeToDisabled) return;
    for (const std::string& t : *item.listTypeToDisabled) {
        // The number in the name is the layer to hide, so "gornji_1" hides layer 1.
        const auto n = numberAfterFirstUnderscore(t);
        if (!n || *n < 0 || *n >= static_cast<int>(listGameObject.size()) || !listGameObject[*n]) {
            logOnce("MainClass: conflict \"" + t + "\" names no layer of listGameObject");
            continue;
        }
        eng::GameObject* worn = listGameObject[*n];
        // A layer that is already hidden has had its Enable call; a second one could bring back a
        // part that another garment hides.
        if (!worn->activeSelf()) continue;
        HidePartOfGirl::Enable(worn->name());
        worn->setActive(false);
        if (*n != 3 || isIncialSetItem) continue;
        Parser::AddListItem("null", 0, 3);
        // Example: a layer-1 item that hides layer 3 also shows layer 2 again if that was hidden.
        // For items of other layers back is -1 and nothing returns.
        const int back = item.layerIndex == 1 ? 2 : item.layerIndex == 2 ? 1 : -1;
        eng::GameObject* other = back >= 0 && back < static_cast<int>(listGameObject.size()) ? listGameObject[back] : nullptr;
        if (other && !other->activeSelf()) {
            HidePartOfGirl::Disable(other->name());
            other->setActive(true);
        }
    }
}

void MainClass::ZoomGirlIn(int indexL) {
    if (rotationScript) rotationScript->setTarget(Parser::getCameraVector(indexL));
    else notAvailable("RotateGirl.Target");
}

// Sets the idle clip speed of the model and all garments together; empty slots are skipped. At
// speed 1 the clip times are matched again, so garments that drifted apart or joined late run in
// step.
void MainClass::setAllSpeed(int speedSet) {
    if (auto* state = idleState(doll, clip)) state->speed = static_cast<float>(speedSet);
    for (eng::GameObject* worn : listGameObject)
        if (auto* state = idleState(worn, clip)) state->speed = static_cast<float>(speedSet);
    if (speedSet == 1) sinhronizedTimesAnimation();
}

void MainClass::sinhronizedTimesAnimation() {
    // The Animation check matters because alignWithModel would also turn an object without one to
    // the model's rotation.
    for (eng::GameObject* worn : listGameObject)
        if (worn && worn->getComponent<eng::Animation>()) alignWithModel(worn);
}

// Only switches take-off buttons off; PutOn is what switches them on. A button goes when its layer
// is missing, hidden, or holds an object whose name starts with "empty", such as "empty01".
void MainClass::SetResetDugmiciAccessories() {
    for (const TakeOffButton& button : kTakeOffButtons) {
        const int layer = button.layer;
        eng::GameObject* worn = layer < static_cast<int>(listGameObject.size()) ? listGameObject[layer] : nullptr;
        if (!worn || !worn->activeSelf() || worn->name().substr(0, 5) == "empty") setTakeOffButton(button.child, false);
    }
    if (resetAccessories) resetAccessories->setActive(false);
}
