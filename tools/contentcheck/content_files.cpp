/*
 * Resolves extensionless resource paths to regular files under the root and reads files whole; a
 * failure comes back as nullopt, not as a report.
 */
#include "tools/contentcheck/content_files.hpp"

#include <fstream>
#include <sstream>

namespace cc {

std::optional<std::filesystem::path> ContentFiles::find(std::string_view path,
                                                        const std::vector<std::string>& exts) const {
    // Without this an empty path would be tried as a bare extension, such as a file named ".png".
    if (path.empty()) return std::nullopt;
    for (const auto& e : exts) {
        std::filesystem::path p = root_ / (std::string(path) + e);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentFiles::any(std::string_view path) const {
    return find(path, {"", ".xml", ".txt", ".json", ".gltf", ".glb", ".png", ".mat.json", ".wav", ".ttf", ".ttc",
                       ".otf"});
}

// Binary mode keeps the bytes unchanged; an empty file gives an empty string, not nullopt.
std::optional<std::string> ContentFiles::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace cc
