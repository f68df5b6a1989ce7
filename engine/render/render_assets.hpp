#pragma once
// What the render components' scene-file readers load by content path
// (engine/resources implements it). Each call gives nullptr for something
// missing or unreadable; the implementation logs what was wrong with a file
// that is there, the caller logs what it skipped.
#include <string_view>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class GameObject;

class RenderAssets {
public:
    virtual ~RenderAssets() = default;
    virtual MaterialPtr loadMaterial(std::string_view path) = 0;
    virtual TexturePtr loadTexture(std::string_view path) = 0;
    // A model's object tree (its meshes are found on its MeshRenderers); it
    // stays valid while the loader lives.
    virtual const GameObject* loadPrefab(std::string_view path) = 0;
};

}  // namespace eng
