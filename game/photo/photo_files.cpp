#include "game/photo/photo_files.hpp"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/files.hpp"

namespace PhotoFiles {
namespace {

// Another writer may take a free number between the look and the write; the
// next number is tried then, a bounded number of times.
constexpr int kRaceRetries = 16;

}  // namespace

std::string pathOf(const std::string& folder, int number) {
    return folder + "/Screenshot" + std::to_string(number) + ".png";
}

int firstFree(const std::string& folder, int from) {
    int n = from;
    std::error_code ec;
    while (std::filesystem::exists(pathOf(folder, n), ec) || ec) {
        if (ec) return n;   // cannot look: the write will say why
        ++n;
    }
    return n;
}

bool save(const std::string& folder, int& count, const std::vector<uint8_t>& png, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder)) {
            error = "cannot create the folder " + folder + (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    for (int attempt = 0; attempt <= kRaceRetries; ++attempt) {
        count = firstFree(folder, count);
        bool existed = false;
        if (eng::writeNewFileAtomic(pathOf(folder, count), bytes, existed, &error)) return true;
        if (!existed) return false;
    }
    return false;
}

}  // namespace PhotoFiles
