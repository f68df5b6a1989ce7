#pragma once
// How many triangles each generated model may have, so the figure draws in a
// phone's frame (and on software GL, where vertex work dominates): a layer's
// budget caps every model of that layer, the body and its head have their
// own, and a fully dressed figure (the body parts its clothes leave bare,
// hair, top and bottoms or a dress, shoes, bag, belt and one accessory of
// each of the two accessory layers) stays within kDressedFigureTriangles.
// Generators meet these by their grid resolutions, not by thinning meshes.
#include <array>

namespace cg {

// Garment layers 0 (hair) to 8 (hat or glasses), as in garments.json; a
// pair (shoes, earrings) counts both sides.
constexpr std::array<int, 9> kLayerTriangles = {
    3500,   // 0 hair
    3200,   // 1 top
    2600,   // 2 trousers or skirt
    3400,   // 3 dress
    1000,   // 4 bag
    2450,   // 5 shoes, the pair
    800,    // 6 belt
    1600,   // 7 necklace or earrings
    1650,   // 8 hat or glasses
};

constexpr int kHeadTriangles = 3550;       // the part "Glava": skin, eyes, lids, brows, mouth
constexpr int kBodyTriangles = 10000;      // every body part, the head included
constexpr int kPedestalTriangles = 1300;
constexpr int kDressedFigureTriangles = 22300;

inline int layerTriangleBudget(int layer) {
    return layer >= 0 && layer < int(kLayerTriangles.size()) ? kLayerTriangles[size_t(layer)] : 0;
}

}  // namespace cg
