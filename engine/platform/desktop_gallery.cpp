/*
 * Chooses the folder for photo copies and writes each copy under a name that was free.
 * copyWithoutOverwrite reads the whole source into memory, makes the folder, then offers numbered
 * names one by one to createExclusive, which answers false for a taken name and throws on other
 * failures. A copy that could not be written or synced is unlinked again before the throw.
 */
#include "engine/platform/desktop_gallery.hpp"

#include <fcntl.h>
#if __has_include(<glib.h>)   // the browser build has no GLib: ~/Pictures there
#include <glib.h>
#define ATELIER_HAS_GLIB 1
#endif
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/core/files.hpp"

namespace eng {
namespace {

constexpr int kMaxNumberedNames = 10000;

// Creates `path` exclusively with `bytes`; false when the name is taken.
bool createExclusive(const std::filesystem::path& path, const std::string& bytes) {
    // O_EXCL makes the test for a free name and the creation one step, so two programs cannot both
    // win the same name.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    }
    size_t done = 0;
    // write may take fewer bytes than offered, so each round goes on from `done`; an interrupted
    // call is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The reason is kept first, because close and unlink may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(path.c_str());
            throw std::runtime_error("cannot write " + path.string() + ": " + why);
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        ::unlink(path.c_str());
        throw std::runtime_error("cannot write " + path.string() + " to the disk");
    }
    return true;
}

// Number 1 is the plain name; photo.jpg with n = 3 becomes "photo (3).jpg". Only the last
// extension is split off, so a.tar.gz with n = 2 becomes "a.tar (2).gz".
std::filesystem::path numbered(const std::filesystem::path& folder, const std::filesystem::path& name, int n) {
    if (n == 1) return folder / name;
    return folder / (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
}

}  // namespace

std::filesystem::path picturesFolder(const std::filesystem::path& configured) {
    if (!configured.empty()) return configured;
#ifdef ATELIER_HAS_GLIB
    if (const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); xdg && *xdg) return xdg;
#endif
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures";
    return "Pictures";
}

bool isPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // Read as unsigned, so the bytes of UTF-8 letters, 0x80 and up, do not count as control
    // characters.
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

std::filesystem::path copyWithoutOverwrite(const std::filesystem::path& source, const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) throw std::runtime_error(source.string() + " is not a file");
    auto bytes = readFile(source);
    if (!bytes) throw std::runtime_error("cannot read " + source.string());
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const auto target = numbered(folder, source.filename(), n);
        if (createExclusive(target, *bytes)) return target;
    }
    throw std::runtime_error("every numbered name of " + source.filename().string() + " in " + folder.string() +
                             " is taken");
}

}  // namespace eng
