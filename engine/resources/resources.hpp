#pragma once
// Loads content by path from the read-only data folder. Paths have no
// extension, the way the game names them ("FBX/2_GEO_Jakna01",
// "GenTextures/denim", "XML/Models"); the loader tries the extensions of the
// kind asked for. Loaded things are cached by path and shared; unloadUnused()
// drops those nothing else holds.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

class Resources {
public:
    // `types` reads components of prefab files; it must outlive this.
    Resources(std::filesystem::path contentDir, const ComponentTypes* types);
    ~Resources();

    const std::filesystem::path& root() const { return root_; }
    // The absolute path of a content file (extension included), for the
    // game's own file reads.
    std::filesystem::path pathOf(std::string_view relative) const;

    // Text files: tries "", ".xml", ".txt", ".json".
    std::optional<std::string> loadText(std::string_view path);
    // A model or prefab: ".gltf"/".glb" (meshes, materials, clips) or ".json"
    // (a scene file with one root). The object lives outside every world scene;
    // put copies in with Scene::instantiate. nullptr (logged) when missing.
    const GameObject* loadPrefab(std::string_view path);
    // ".png"
    TexturePtr loadTexture(std::string_view path);
    // ".mat.json": {"shader": "Lit", "color": [r,g,b,a], "mainTexture": "GenTextures/x",
    //               "textureScale": [1,1], "colors": {...}, "textures": {...}}
    MaterialPtr loadMaterial(std::string_view path);

    // Asynchronous load: `done` runs on the main thread in a later frame
    // (poll() is called by the world each frame) with the loaded prefab.
    struct Request {
        bool isDone = false;
        const GameObject* prefab = nullptr;
        TexturePtr texture;
        MaterialPtr material;
    };
    std::shared_ptr<Request> loadPrefabAsync(std::string_view path);
    std::shared_ptr<Request> loadTextureAsync(std::string_view path);
    void poll();

    // Frees cached textures, materials and prefabs nothing outside holds.
    void unloadUnused();

private:
    struct Impl;
    std::filesystem::path root_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
