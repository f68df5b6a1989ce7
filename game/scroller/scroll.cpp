/*
 * Builds one row's tiles up front and reuses them for every list. The constructor measures the
 * template, then setPositionInScroll() creates the pool with all tiles hidden; nothing appears
 * until resetPosition() is called with an item count. Both place tiles through setItem(), which
 * ties slot, name, item index and position together.
 */
#include "game/scroller/scroll.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "game/scroller/quad_item.hpp"

Scroll::Scroll(const eng::GameObject* prefab, eng::GameObject* scrollGO, bool vertical, int col, int pool,
               float beetween, int rows)
    : item(prefab),
      go_scroll(scrollGO),
      sizeOfPool_(pool),
      isVertical_(vertical),
      sizeOfSpaceBetweenItem_(beetween),
      sizeOfItem_(prefab ? colliderSize(*prefab, vertical) : 0.0f),
      column_(col),
      rows_(rows < 1 ? 1 : rows) {
    setPositionInScroll();
}

float Scroll::colliderSize(const eng::GameObject& prefab, bool vertical) {
    auto* collider = prefab.getComponent<eng::BoxCollider>();
    if (!collider) return 0.0f;
    eng::Vec3 min, max;
    // World bounds include the template's scale, so the step between tiles follows its size in the
    // scene.
    collider->worldBounds(min, max);
    return vertical ? max.y - min.y : max.x - min.x;
}

void Scroll::setPositionInScroll() {
    if (!item || !go_scroll) {
        eng::Log::error("Scroll: row " + std::to_string(column_) + " has no tile template or row object; no tiles made");
        return;
    }
    float offset = 0;
    for (int i = 0; i < sizeOfPool_; ++i) {
        eng::GameObject& tile = go_scroll->scene().instantiate(*item);
        tile.setPosition(eng::Vec3(0.0f));
        tile.setLocalRotation(item->localRotation());
        listScrollItems.push_back(&tile);
        tile.setLayer(kTileLayer);
        tile.setParent(go_scroll, true);
        // Runs after setParent() because it sets the local position, which replaces whatever the
        // tile had from being placed at the world origin.
        setItem(&tile, i, offset);
        tile.setActive(false);
        offset = isVertical_ ? offset - step() : offset + step();
    }
}

void Scroll::setItem(eng::GameObject* go, int i, float currentOffset) {
    go->setName("item" + std::to_string(column_) + "_" + std::to_string(i));
    if (auto* quad = go->getComponent<QuadItem>()) quad->setIndex(indexOf(i));
    go->setLocalPosition(isVertical_ ? eng::Vec3(0, currentOffset, 0) : eng::Vec3(currentOffset, 0, 0));
}

void Scroll::resetPosition(int sizeOfAllItems) {
    float offset = 0;
    for (int i = 0; i < static_cast<int>(listScrollItems.size()); ++i) {
        eng::GameObject* tile = listScrollItems[i];
        // Indices rise with the slot, so after the first tile past the end the rest are hidden
        // too. In row 1 of 2 with 5 items, slots 0 and 1 show items 1 and 3, and slot 2 would need
        // item 5.
        if (indexOf(i) < sizeOfAllItems) {
            setItem(tile, i, offset);
            // Activation precedes setFontSize(), which ignores hidden tiles.
            tile->setActive(true);
            if (auto* quad = tile->getComponent<QuadItem>()) quad->setFontSize();
            offset = isVertical_ ? offset - step() : offset + step();
        } else {
            tile->setActive(false);
        }
    }
}

void Scroll::setBuyFont(const std::string& font) {
    for (auto* tile : listScrollItems)
        if (auto* quad = tile->getComponent<QuadItem>()) quad->setFont(font);
}

void Scroll::resetBuyRender() {
    for (auto* tile : listScrollItems)
        if (auto* quad = tile->getComponent<QuadItem>()) quad->resetBuy();
}

QuadItem* Scroll::tile(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(listScrollItems.size())) return nullptr;
    return listScrollItems[slot]->getComponent<QuadItem>();
}
