// Prefabs (glTF models and JSON prefab files) and the asynchronous requests.
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/resources/gltf_build.hpp"
#include "engine/resources/resources_impl.hpp"

namespace fs = std::filesystem;

namespace eng {

using namespace resources_detail;

namespace {

// The content path of a URI found in the model file `modelPath` (a content
// path without extension), or none when it points outside the content folder.
std::optional<std::string> uriToContentPath(std::string_view modelPath, const std::string& uri) {
    const fs::path folder = fs::path(std::string(modelPath)).parent_path();
    const std::string rel = (folder / uri).lexically_normal().generic_string();
    if (rel.empty() || rel == ".." || startsWith(rel, "../") || startsWith(rel, "/")) return std::nullopt;
    return rel;
}

// Several roots of a prefab file go under one object named after the file.
GameObject* singleRoot(const std::vector<GameObject*>& roots, std::string_view path, Scene& scene) {
    if (roots.empty()) return nullptr;
    if (roots.size() == 1) return roots.front();
    GameObject& root = scene.create(leafName(path));
    for (GameObject* r : roots) r->setParent(&root, false);
    return &root;
}

GameObject* readGltf(Resources& res, Scene& scene, const fs::path& file, std::string_view path) {
    auto byUri = [&](const std::string& uri) -> TexturePtr {
        const auto rel = uriToContentPath(path, uri);
        if (!rel || !endsWith(toLower(*rel), ".png")) return nullptr;
        return res.loadTexture(std::string_view(*rel).substr(0, rel->size() - 4));
    };
    std::string why;
    std::vector<std::string> warnings;
    GameObject* root = gltf::loadPrefab(file, leafName(path), scene, byUri, why, warnings);
    logWarnings(file.string(), warnings);
    if (!root) Log::error("resources: " + file.string() + " is not a readable glTF file (" + why + "); no prefab");
    return root;
}

GameObject* readJsonPrefab(const ComponentTypes* types, Scene& scene, const fs::path& file,
                           std::string_view path) {
    if (!types) {
        Log::error("resources: " + file.string() + " needs component types to load; no prefab");
        return nullptr;
    }
    const auto text = readFile(file);
    if (!text) {
        Log::error("resources: cannot read " + file.string());
        return nullptr;
    }
    // Materials, meshes, sprites and clip files load through this scene's
    // context, which holds these resources. The guard lets the reader name
    // the file where a prefab includes itself.
    ComponentTypes::NestingGuard loading(*types, path);
    const auto roots = loadSceneText(*text, file.string(), scene, *types);
    GameObject* root = singleRoot(roots, path, scene);
    if (!root) {
        Log::error("resources: " + file.string() + " holds no object; no prefab");
        return nullptr;
    }
    return root;
}

// glTF first, then a JSON prefab file.
GameObject* readPrefab(Resources& res, const ComponentTypes* types, Scene& scene, const fs::path& root,
                       std::string_view path) {
    for (const char* ext : {".gltf", ".glb"}) {
        const auto file = contentFile(root, path, ext);
        if (!file) return nullptr;
        if (fileExists(*file)) return readGltf(res, scene, *file, path);
    }
    const auto file = contentFile(root, path, ".json");
    if (file && fileExists(*file)) return readJsonPrefab(types, scene, *file, path);
    return nullptr;
}

}  // namespace

const GameObject* Resources::loadPrefab(std::string_view path) {
    if (auto it = impl_->prefabs.find(path); it != impl_->prefabs.end()) return it->second;
    if (impl_->loading.count(path)) {
        Log::error("resources: prefab \"" + std::string(path) + "\" contains itself; the inner copy is skipped");
        return nullptr;
    }
    impl_->loading.insert(std::string(path));
    const GameObject* prefab = readPrefab(*this, impl_->types, impl_->prefabScene, root_, path);
    impl_->loading.erase(impl_->loading.find(path));
    if (prefab) impl_->prefabs.emplace(std::string(path), prefab);
    return prefab;
}

std::shared_ptr<Resources::Request> Resources::loadPrefabAsync(std::string_view path) {
    auto request = std::make_shared<Request>();
    impl_->pending.push_back({request, std::string(path), true, impl_->polls});
    return request;
}

std::shared_ptr<Resources::Request> Resources::loadTextureAsync(std::string_view path) {
    auto request = std::make_shared<Request>();
    impl_->pending.push_back({request, std::string(path), false, impl_->polls});
    return request;
}

void Resources::poll() {
    ++impl_->polls;
    // Requests finished here may ask for more; those wait for their own turn.
    std::vector<Impl::Pending> due;
    auto& pending = impl_->pending;
    for (auto it = pending.begin(); it != pending.end();) {
        if (impl_->polls >= it->askedAt + 2) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        if (p.prefab) p.request->prefab = loadPrefab(p.path);
        else p.request->texture = loadTexture(p.path);
        p.request->isDone = true;
    }
}

}  // namespace eng
