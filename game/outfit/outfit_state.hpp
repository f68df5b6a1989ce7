#pragma once
// One outfit as the player sees it: what every model layer holds (its
// worn-items entry and the object on it, shown or hidden), the model's own
// materials that cosmetics change, the take-off buttons' state and the
// worn-items file's bytes. Plain data: taken from the scene and put back by
// the wardrobe, kept by the history.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "game/catalog/struct_item_dressed.hpp"

struct LayerLook {
    std::string name;   // the object on the layer
    bool active = false;
    bool operator==(const LayerLook&) const = default;
};

// The shared materials of the head, body and eyes, as cosmetics leave them.
struct Cosmetics {
    eng::Color skin{1, 1, 1, 1};     // main colour of the body material
    eng::Color head{1, 1, 1, 1};     // main colour of the head material
    eng::TexturePtr eyes;            // main texture of the eye material
    eng::TexturePtr makeUp;          // "_DecalTex" of the head material
    bool operator==(const Cosmetics&) const = default;
};

struct OutfitState {
    std::vector<struct_ItemDressed> entries;
    std::vector<LayerLook> layers;
    Cosmetics cosmetics;
    std::array<bool, 4> takeOffButtons{};   // renderer of each take-off button
    std::optional<std::string> fileBytes;   // none: there was no worn-items file

    // The same outfit on screen and in the list (the file follows the list).
    bool sameOutfit(const OutfitState& o) const {
        return entries == o.entries && layers == o.layers && cosmetics == o.cosmetics &&
               takeOffButtons == o.takeOffButtons;
    }
};
