#pragma once
// What the dressing scene asks of one tile of the item strip (QuadItem on
// "item0_N"), found there by typed component lookup.
#include "game/catalog/struct_item.hpp"

class StripTile {
public:
    virtual ~StripTile() = default;
    // A paid item was tapped on this tile: pop its buy button out, or ask
    // for the unlock video when it is out already.
    virtual void showBuyButton(const ItemPtr& item) = 0;
};
