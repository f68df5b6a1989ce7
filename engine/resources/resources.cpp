/*
 * Turns content paths into files under one root folder and hands back shared textures, materials,
 * parsed clips or plain text. A load that no map can answer goes through contentFile, which checks
 * the path before the disk is touched. Textures and materials enter their map only after a
 * successful read, so a failed load is tried again on the next call. Materials get their textures
 * through loadTexture and so share its map. The constructor puts this object into the prefab
 * scene's context, which is how prefab files reach the same loaders.
 */
#include "engine/resources/resources.hpp"

#include "engine/core/files.hpp"
#include "engine/core/json_parse.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/resources/material_file.hpp"
#include "engine/resources/png.hpp"
#include "engine/resources/resources_impl.hpp"

namespace fs = std::filesystem;

namespace eng {

namespace resources_detail {

std::string leafName(std::string_view path) {
    // With no slash the whole path is the name; a path that ends in a slash gives an empty name.
    const size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

void logWarnings(std::string_view file, const std::vector<std::string>& warnings) {
    if (warnings.empty()) return;
    std::string line = "resources: " + std::string(file) + ": ";
    for (size_t i = 0; i < warnings.size(); ++i) line += (i ? "; " : "") + warnings[i];
    Log::warning(line);
}

std::optional<fs::path> contentFile(const fs::path& root, std::string_view path, std::string_view ext) {
    // Normalising first lets inner ".." steps cancel: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is refused below.
    const fs::path rel = fs::path(std::string(path) + std::string(ext)).lexically_normal();
    const std::string s = rel.generic_string();
    const bool hasNul = path.find('\0') != std::string_view::npos;
    // The empty path needs its own test, because with ".png" added it would look like an ordinary
    // file name. A NUL inside the path would cut the name short when the system opens the file.
    if (path.empty() || hasNul || rel.is_absolute() || s == ".." || startsWith(s, "../")) {
        Log::error("resources: refused the path \"" + std::string(path) + "\": it leaves the content folder");
        return std::nullopt;
    }
    return root / rel;
}

}  // namespace resources_detail

using namespace resources_detail;

Resources::Resources(fs::path contentDir, const ComponentTypes* types)
    : root_(std::move(contentDir)), impl_(std::make_unique<Impl>()) {
    impl_->types = types;
    impl_->renderContext.assets = this;
    impl_->animContext.clips = this;
    impl_->prefabScene.context().provide(&impl_->renderContext);
    impl_->prefabScene.context().provide(&impl_->animContext);
}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
Resources::~Resources() = default;

std::shared_ptr<const ContentRequest> Resources::fetch(const std::vector<std::string>& names) {
    return impl_->fetcher->fetch(names);
}

void Resources::setFetcher(std::unique_ptr<ContentFetcher> fetcher) {
    // A null argument brings the local fetcher back, so fetch() can call through the pointer
    // without a check.
    impl_->fetcher = fetcher ? std::move(fetcher) : makeLocalContent();
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    // The first extension with an existing file wins, so a.xml is taken before a.json. A file that
    // exists but cannot be read ends the search instead of falling through to the next extension.
    for (const char* ext : {"", ".xml", ".txt", ".json"}) {
        const auto file = contentFile(root_, path, ext);
        if (!file) return std::nullopt;
        if (!fileExists(*file)) continue;
        if (auto text = readFile(*file)) return text;
        Log::error("resources: cannot read " + file->string());
        return std::nullopt;
    }
    return std::nullopt;
}

TexturePtr Resources::loadTexture(std::string_view path) {
    if (auto it = impl_->textures.find(path); it != impl_->textures.end()) return it->second;
    const auto file = contentFile(root_, path, ".png");
    if (!file || !fileExists(*file)) return nullptr;
    const auto bytes = readFile(*file);
    // Decoded when first drawn: a start that draws nothing decodes nothing.
    TexturePtr t = bytes ? decodePngLazily(std::vector<uint8_t>(bytes->begin(), bytes->end()), leafName(path)) : nullptr;
    if (!t) {
        Log::error("resources: " + file->string() + " is not a readable PNG; no texture");
        return nullptr;
    }
    t->pixelsFixed = true;   // shared by everything that loads it; nothing draws into it
    // The key is the path as the caller wrote it, not the normalised one, so "a/../b" and "b" make
    // two entries.
    impl_->textures.emplace(std::string(path), t);
    return t;
}

MaterialPtr Resources::loadMaterial(std::string_view path) {
    if (auto it = impl_->materials.find(path); it != impl_->materials.end()) return it->second;
    const auto file = contentFile(root_, path, ".mat.json");
    if (!file || !fileExists(*file)) return nullptr;
    const auto text = readFile(*file);
    // Serves as the reason when the file gives no text, since readMaterialFile does not run then.
    std::string why = "unreadable";
    std::vector<std::string> warnings;
    MaterialPtr m = text ? readMaterialFile(*text, leafName(path), file->string(), [this](std::string_view p) { return loadTexture(p); },
                                            why, warnings)
                         : nullptr;
    // Logged before the null check, so the warnings of a material that failed are shown too.
    logWarnings(file->string(), warnings);
    if (!m) {
        Log::error("resources: " + file->string() + ": " + why + "; no material");
        return nullptr;
    }
    impl_->materials.emplace(std::string(path), m);
    return m;
}

AnimationClipPtr Resources::loadClip(std::string_view path) {
    const std::optional<std::string> text = loadText(path);
    if (!text) {
        Log::error("clip file \"" + std::string(path) + "\" not found; clip skipped");
        return nullptr;
    }
    std::string why;
    const std::optional<Json> json = parseJson(*text, why);
    if (!json) {
        Log::error("clip file \"" + std::string(path) + "\" is not JSON (" + why + "); clip skipped");
        return nullptr;
    }
    return AnimationClip::fromJson(*json, std::string(path));
}

void Resources::unloadUnused() {
    auto dropUnheld = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // A count of 1 means the map's own pointer is the last one. A texture held by the map
            // and one material counts 2 until that material is erased.
            if (it->second.use_count() == 1) it = cache.erase(it);
            else ++it;
        }
    };
    dropUnheld(impl_->materials);
    dropUnheld(impl_->textures);
}

}  // namespace eng
