#pragma once
// Checks of the game's data files against each other, the scene and the
// content folder: the catalog (every resource an item names, its layer's
// scene entries, camera preset and particles, release order, thumbnails),
// the model-parts file, the default worn-items file and the language files.
#include <string>
#include <vector>

#include "tools/contentcheck/scene_tree.hpp"

namespace cc {

struct DataCheckSettings {
    std::string controller = "Main Camera";   // object carrying MainClass
    std::string body = "Postolje/DevojkaHolder/Devojka_Telo_Smooth_Renamed";
    std::string languageList = "Jezici slajder";
    int cameraPresets = 9;                     // entries of the camera preset table
    int releases = 15;                         // highest release number
    int cardThumbnails = 3;                    // thumbnails the gifts card shows per release
    std::vector<std::string> bodyParts;        // the hideable parts, children of the body
};

void checkData(const SceneTree& scene, const ContentFiles& files, const DataCheckSettings& settings,
               Report& report);

}  // namespace cc
