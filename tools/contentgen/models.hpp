#pragma once
// Writes the model files of FBX/: the fashion model (whole, and its body and
// pedestal apart) and one file per garment, each with its idle animation.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/body_warp.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/idle.hpp"

namespace cg {

// The body parts and garments as shipped: built on the body, then carried
// by the figure's proportions (`warp`; landmarks of the body map through it too).
struct ModelSet {
    std::map<std::string, Mesh> bodyParts;
    Mesh pedestal;
    std::map<std::string, GarmentGeometry> garments;   // by model name
    FigureWarp warp;
};

// The fixed colour of a detail slot of the head ("Glava" slots 1 brows, 2
// lashes, 3 mouth) as the body model's materials carry it; white otherwise.
vec4 headDetailColour(int slot);

Mesh buildPedestal(const nlohmann::json& modelParams);
// The bag holders under the body and their rest positions: "holders" of
// model.json are points on the body as built, carried by `warp`.
std::vector<SwayedPoint> holderPoints(const nlohmann::json& modelParams, const FigureWarp& warp = {});
// Where a bag model of garments.json hangs, on the body as built.
vec3 bagHolderPosition(const nlohmann::json& model, const nlohmann::json& modelParams);

// The body's parts and any model of garments.json in the figure's
// proportions: built on the body, then carried by its `figure()` (a bag as
// a rigid thing at its holder).
std::map<std::string, Mesh> buildFittedParts(const Body& body);
GarmentGeometry buildFittedGarment(const Body& body, const nlohmann::json& model, const nlohmann::json& modelParams);

// FBX/Devojka_Telo.glb: the body object (root, to be named
// "Devojka_Telo_Smooth_Renamed" in the scene) with the 45 parts and the two
// bag holders as children and the looping "Idle" animation on the root;
// FBX/Postolje.glb: the pedestal. Returns false on a write failure.
bool writeBodyModels(const ModelSet& set, const nlohmann::json& modelParams, const IdleMotion& idle,
                     const std::string& fbxDir, std::string& error);

// FBX/<name>.glb: root <name>; mesh child <name minus two characters>, or
// the children "_L"/"_R" for pairs, or the mesh on the root for bags.
bool writeGarmentModel(const std::string& name, const GarmentGeometry& g, const IdleMotion& idle,
                       const std::string& fbxDir, std::string& error);

// FBX/<name>.glb with an empty root: a layer's placeholder.
bool writePlaceholder(const std::string& name, const std::string& fbxDir, std::string& error);

}  // namespace cg
