/*
 * Shows one card in two roles, the current release and then a preview of the next, using the clock
 * icon's renderer as the only record of which is showing. setMaterials draws the first role;
 * setNextMaterials moves Parser::materials on, draws through setMaterials and then changes the
 * icon and texts. ClosePokloni runs the clip backwards, and OpenEvent then either brings the card
 * back as the preview or releases the interface. Thumbnails may arrive later, so a named sequence
 * fills the quads once they are fetched.
 */
#include "game/economy/pokloni.hpp"

#include <algorithm>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/catalog/parser.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/localisation/text_mesh_extensions.hpp"
#include "game/menus/sound_manager.hpp"
#include "game/scene/item_files.hpp"

std::vector<eng::GameObject*> Pokloni::listItem;
void Pokloni::reset() { listItem.clear(); }

// Links the children by name and adds the quads to the shared list. A missing child is added as
// null, so that "Item3" stays third and still pairs with the third thumbnail; the quad loops skip
// nulls.
void Pokloni::awake() {
    eng::GameObject& card = gameObject();
    auto child = [&card](const char* name) {
        eng::GameObject* c = card.find(name);
        if (!c) eng::Log::warning(std::string("Pokloni: the card has no child \"") + name + "\"");
        return c;
    };
    item1 = child("Item1");
    item2 = child("Item2");
    item3 = child("Item3");
    sat = child("Kartica pokloni_0");
    textGore = child("textGore");
    textDole = child("textDole");
    listItem.push_back(item1);
    listItem.push_back(item2);
    listItem.push_back(item3);
}

// Takes out this card's quads by pointer, so the static list does not keep pointers to them once
// the card is gone.
void Pokloni::onDestroy() {
    for (eng::GameObject* quad : {item1, item2, item3})
        listItem.erase(std::remove(listItem.begin(), listItem.end(), quad), listItem.end());
}

namespace {

// Accepts null, so callers can pass unlinked children and need a single check for both a missing
// object and a missing renderer.
eng::Renderer3D* rendererOf(eng::GameObject* object) {
    return object ? object->getComponent<eng::Renderer3D>() : nullptr;
}

// The quads show the release's thumbnails; those it has none for are hidden.
void fillQuads(eng::Resources& resources) {
    // Quad k takes thumbnail k. With two materials, quads 0 and 1 are enabled and filled and quad
    // 2 is disabled. Entries of the list beyond kQuads are left alone.
    for (size_t k = 0; k < Pokloni::listItem.size() && k < Pokloni::kQuads; ++k) {
        auto* quad = rendererOf(Pokloni::listItem[k]);
        if (!quad) continue;
        const bool filled = k < Parser::materials.size();
        quad->setEnabled(filled);
        if (filled) quad->setSharedMaterial(resources.loadMaterial(thumbnailFile(Parser::materials[k])), 0);
    }
}

// Hidden while their thumbnails are on the way.
void hideQuads() {
    for (size_t k = 0; k < Pokloni::listItem.size() && k < Pokloni::kQuads; ++k)
        if (auto* quad = rendererOf(Pokloni::listItem[k])) quad->setEnabled(false);
}

}  // namespace

bool Pokloni::showsPreview() const {
    auto* renderer = rendererOf(sat);
    return renderer && renderer->enabled();
}

// The size is set back to kCharacterSize before fitting, so each text is fitted from the same
// start and not from whatever size the label had.
void Pokloni::setText(eng::GameObject* line, const std::string& value) {
    auto* label = line ? line->getComponent<eng::TextMesh>() : nullptr;
    if (!label) return;
    label->text = value;
    label->style.characterSize = kCharacterSize;
    TextMeshExtensions::AdjustFontSize(*label, true, true);
}

// Draws the card as an announcement: icon off, lower line empty. Parser::materials must already
// hold the release to show.
void Pokloni::setMaterials() {
    if (auto* clock = rendererOf(sat)) clock->setEnabled(false);
    setText(textGore, LanguageManager::greatNewItems);
    setText(textDole, "");
    // Thumbnails still on their way fill in when they come.
    auto& resources = eng::worldOf(*this).resources();
    std::vector<std::string> thumbnails;
    for (size_t k = 0; k < Parser::materials.size() && k < kQuads; ++k) thumbnails.push_back(thumbnailFile(Parser::materials[k]));
    const auto request = resources.fetch(thumbnails);
    // Stopped before the branch, so an earlier wait cannot fill the quads later, whether or not
    // this request is already complete.
    stopSequence("PokloniThumbnails");
    // Thumbnails that are already there are set at once, without hiding the quads first.
    if (request->done()) fillQuads(resources);
    else {
        hideQuads();
        startSequence("PokloniThumbnails", WhenFetched(request, [&resources] { fillQuads(resources); }));
    }
}

// Moves Parser::materials on to the next release, so each call has a lasting effect. An empty
// result means there is nothing to preview, and the card is left as it was.
bool Pokloni::setNextMaterials() {
    Parser::SetNextMaterials();
    if (Parser::materials.empty()) return false;
    // Must come before the lines below, since it switches the icon off and sets both texts for an
    // announcement.
    setMaterials();
    if (auto* clock = rendererOf(sat)) clock->setEnabled(true);
    setText(textGore, LanguageManager::moreItems);
    setText(textDole, LanguageManager::coming + " ....");
    return true;
}

void Pokloni::ClosePokloni() {
    SoundManager::PlayClick();
    if (auto* anim = gameObject().getComponent<eng::Animation>()) anim->play(kClip, 0.99999f, -1);
}

// The event is reached in both directions of the clip, and the sign of the speed tells them apart.
// Closing the announcement finds the icon off, loads the preview and slides in again; closing the
// preview finds it on and frees the interface.
void Pokloni::OpenEvent() {
    auto* anim = gameObject().getComponent<eng::Animation>();
    const eng::AnimationState* state = anim ? anim->state(kClip) : nullptr;
    if (!state || state->speed >= 0) return;   // sliding in
    // The order matters: setNextMaterials must not run when the preview is closing, because it
    // would move on by another release.
    if (!showsPreview() && setNextMaterials()) {
        SoundManager::PlayPopout();
        // Ends the backward run before the clip starts forwards from 0.
        anim->stop(kClip);
        anim->play(kClip, 0, 1);
        return;
    }
    Parser::isInterfaceBusy = false;
}

// Font and material are changed together so that they match. The texts are not fitted again here;
// that happens in setText.
void Pokloni::setFont(const std::string& font) {
    for (eng::GameObject* line : {textGore, textDole})
        if (auto* label = line ? line->getComponent<eng::TextMesh>() : nullptr) {
            label->style.font = font;
            label->setSharedMaterial(LanguageManager::fontMaterial(font));
        }
}

// setNextMaterials goes in through a wrapper that drops its bool result.
const eng::MethodTable* Pokloni::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<Pokloni>()
        .add("setMaterials", &Pokloni::setMaterials)
        .add("setNextMaterials", &Pokloni::setNextMaterialsFromTable)
        .add("OpenEvent", &Pokloni::OpenEvent)
        .add("CloseEvent", &Pokloni::CloseEvent)
        .add("ClosePokloni", &Pokloni::ClosePokloni)
        .add("setFont", &Pokloni::setFont);
    return &table;
}
