#pragma once
// Loads content by path from the read-only data folder. Paths have no
// extension, the way the game names them ("FBX/1_GEO_Odeca_Jakna01",
// "GenTextures/denim", "XML/Models"); the loader tries the extensions of the
// kind asked for. Loaded things are cached by path and shared; unloadUnused()
// drops those nothing else holds.
//
// A file that is not there gives nothing and logs nothing (the caller knows
// whether that is a fault); a file that is there but cannot be read logs one
// line naming it and what was wrong. Paths that leave the content folder
// (absolute, or "..") are refused and logged. Texture and material names are
// the last part of their path ("GenTextures/denim" -> "denim"). How a glTF
// file becomes objects: engine/resources/gltf_build.hpp.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_source.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/content_fetch.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

// The loader the render and animation readers use (RenderAssets,
// ClipSource): a world provides it in its scene's context, and the prefab
// scene held here provides it too, so prefab files load their materials,
// meshes, sprites and clip files the same way as the scene does.
class Resources final : public RenderAssets, public ClipSource {
public:
    // `types` reads components of prefab files; it must outlive this.
    Resources(std::filesystem::path contentDir, const ComponentTypes* types);
    ~Resources() override;

    const std::filesystem::path& root() const { return root_; }

    // Text files: tries "", ".xml", ".txt", ".json".
    std::optional<std::string> loadText(std::string_view path);
    // A model or prefab: ".gltf"/".glb" (meshes, materials, clips) or ".json"
    // (a scene file with one root; several roots are put under one named after
    // the file). The object lives outside every world scene, in a scene of
    // these resources; put copies in with Scene::instantiate. nullptr when
    // missing or damaged. Prefabs stay loaded while the resources live, so the
    // pointer stays valid (unloadUnused does not free them).
    const GameObject* loadPrefab(std::string_view path) override;
    // ".png"
    TexturePtr loadTexture(std::string_view path) override;
    // ".mat.json": {"shader": "Lit", "color": [r,g,b,a], "mainTexture": "GenTextures/x",
    //               "textureScale": [1,1], "colors": {...}, "textures": {...}}
    MaterialPtr loadMaterial(std::string_view path) override;
    // A clip file (loadText, then AnimationClip::fromJson); not cached.
    // nullptr, logged, when it is missing or malformed.
    AnimationClipPtr loadClip(std::string_view path) override;

    // Asynchronous load: the request is filled and isDone set by poll() (the
    // world calls it once a frame), at the second poll() after the request,
    // so never in the frame that asked, wherever the world polls. The load
    // itself runs on the main thread inside that poll().
    struct Request {
        bool isDone = false;
        const GameObject* prefab = nullptr;
        TexturePtr texture;
        MaterialPtr material;
    };
    std::shared_ptr<Request> loadPrefabAsync(std::string_view path);
    std::shared_ptr<Request> loadTextureAsync(std::string_view path);
    void poll();

    // Makes content files local before they are loaded (content_fetch.hpp):
    // through the fetcher set here, else every file is local and the request
    // is done at once.
    std::shared_ptr<const ContentRequest> fetch(const std::vector<std::string>& names);
    void setFetcher(std::unique_ptr<ContentFetcher> fetcher);

    // Drops cached textures and materials nothing outside the cache holds
    // (materials first, so textures only they held go too).
    void unloadUnused();

private:
    struct Impl;
    std::filesystem::path root_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
