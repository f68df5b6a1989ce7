#include "app/app_paths.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace atelier {

namespace {

// The build folder of content/ always exists (CMake makes it); it is the
// content folder once the content build has put data next to CMake's files.
bool holdsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        auto name = it->path().filename().string();
        if (name != "CMakeFiles" && name != "CTestTestfile.cmake" && name != "cmake_install.cmake" &&
            name != "Makefile" && name != "build.ninja")
            return true;
    }
    return false;
}

}  // namespace

std::string defaultContentDir() {
    if (holdsContent(ATELIER_BUILT_CONTENT_DIR)) return ATELIER_BUILT_CONTENT_DIR;
    return ATELIER_SOURCE_CONTENT_DIR;
}

std::string defaultSaveDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/atelier";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/atelier";
    return "atelier-data";
}

}  // namespace atelier
