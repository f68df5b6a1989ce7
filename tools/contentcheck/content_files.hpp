#pragma once
// The content folder as the game's resource loader sees it: paths without
// extensions, tried with the extensions of the kind asked for.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

class ContentFiles {
public:
    explicit ContentFiles(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& root() const { return root_; }

    // The first existing file among `path` + each extension ("" = as is).
    std::optional<std::filesystem::path> find(std::string_view path, const std::vector<std::string>& exts) const;
    std::optional<std::filesystem::path> text(std::string_view path) const { return find(path, {"", ".xml", ".txt", ".json"}); }
    std::optional<std::filesystem::path> model(std::string_view path) const { return find(path, {".gltf", ".glb", ".json"}); }
    std::optional<std::filesystem::path> texture(std::string_view path) const { return find(path, {".png"}); }
    std::optional<std::filesystem::path> material(std::string_view path) const { return find(path, {".mat.json"}); }
    std::optional<std::filesystem::path> sound(std::string_view path) const { return find(path, {".wav"}); }
    // Any kind of resource.
    std::optional<std::filesystem::path> any(std::string_view path) const;

    static std::optional<std::string> read(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
};

}  // namespace cc
