#pragma once
// Inside Resources: the caches, the prefab scene and the pending requests.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/anim_context.hpp"
#include "engine/render/render_context.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

struct Resources::Impl {
    const ComponentTypes* types = nullptr;
    Scene prefabScene;   // never stepped; its context has only the loaders
    RenderContext renderContext;
    AnimContext animContext;
    std::map<std::string, const GameObject*, std::less<>> prefabs;
    std::map<std::string, TexturePtr, std::less<>> textures;
    std::map<std::string, MaterialPtr, std::less<>> materials;
    std::set<std::string, std::less<>> loading;   // prefabs being read, against cycles

    struct Pending {
        std::shared_ptr<Request> request;
        std::string path;
        bool prefab;
        int64_t askedAt;   // polls done when it was asked
    };
    std::vector<Pending> pending;
    int64_t polls = 0;
    std::unique_ptr<ContentFetcher> fetcher = makeLocalContent();
};

namespace resources_detail {

// The file for `path` + `ext` inside `root`; none (logged) for a path that
// leaves it.
std::optional<std::filesystem::path> contentFile(const std::filesystem::path& root, std::string_view path,
                                                 std::string_view ext);
// The last part of a content path: "GenTextures/denim" -> "denim".
std::string leafName(std::string_view path);
// One warning line for everything skipped while reading `file`.
void logWarnings(std::string_view file, const std::vector<std::string>& warnings);

}  // namespace resources_detail
}  // namespace eng
