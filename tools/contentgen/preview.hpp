#pragma once
// Pictures for the developer to look at: the model turning, with outfits.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentgen/models.hpp"
#include "tools/contentgen/thumbnails.hpp"

namespace cg {

struct PreviewOutfit {
    std::string name;
    std::vector<std::pair<std::string, vec3>> garments;   // model, colour
    std::string fabric;                                     // for every garment
};

// Writes <dir>/<outfit>_<view>.png for a few views of each outfit.
bool writePreviews(const std::filesystem::path& dir, const std::vector<PreviewOutfit>& outfits, const ModelSet& models,
                   const TextureBank& tex, const nlohmann::json& modelParams);

}  // namespace cg
