#pragma once
// Garment geometry built around the body. A garment is one mesh (its own
// child object), a left/right pair, or, for bags, a mesh carried by the root
// in the coordinates of the bag holder. Slot 0 is the fabric the game tints;
// slot 1, when present, holds fixed details (soles, buttons, lenses).
#include <string>

#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/mesh.hpp"

namespace cg {

struct GarmentGeometry {
    Mesh main;          // single garments and bags
    Mesh left, right;   // pairs
    bool pair = false;
    bool onRoot = false;   // bags: the mesh sits on the root object
    vec4 detailColour{0.1f, 0.1f, 0.1f, 1};
    vec4 fabricColour{1, 1, 1, 1};   // slot 0 before the game tints it (a layer worn with no item)
    float gloss = 0.15f;
};

// Layer 1 to 3 clothes; `shape` is the model's "shape" object of garments.json.
GarmentGeometry buildTop(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildBottom(const Body& b, const nlohmann::json& shape, bool skirt);
GarmentGeometry buildDress(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildHair(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildShoes(const Body& b, const nlohmann::json& shape);
// Bags in holder coordinates (the game hangs them at scale 0.38).
GarmentGeometry buildBag(const Body& b, const nlohmann::json& shape, const vec3& holder);
GarmentGeometry buildEarrings(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildNecklace(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildHat(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildBelt(const Body& b, const nlohmann::json& shape);
GarmentGeometry buildGlasses(const Body& b, const nlohmann::json& shape);

// The torso surface pushed out by d along its normal.
vec3 torsoOut(const Body& b, float y, float th, float d);

// Any model of garments.json by its "kind".
GarmentGeometry buildGarment(const Body& b, const nlohmann::json& model, const nlohmann::json& modelParams);

}  // namespace cg
