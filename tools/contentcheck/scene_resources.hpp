#pragma once
// Every resource the scene file names: renderer materials and meshes,
// sprites, sounds and clip files.
#include "tools/contentcheck/scene_tree.hpp"

namespace cc {

void checkSceneResources(const SceneTree& scene, const ContentFiles& files, Report& report);

}  // namespace cc
