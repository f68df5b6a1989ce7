#include "engine/core/files.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

std::string errnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename durable; folders that cannot be synced (EINVAL) are accepted.
bool syncFolder(const std::filesystem::path& dir, std::string& error) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        error = errnoText("cannot open folder " + dir.string());
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok) error = errnoText("cannot sync folder " + dir.string());
    ::close(fd);
    return ok;
}

// Writes `bytes` into a new temp file of `dir`; returns its path, or empty on failure.
std::string writeTemp(const std::filesystem::path& dir, const std::filesystem::path& target,
                      std::string_view bytes, std::string& error) {
    std::string temp = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errnoText("cannot create a temp file in " + dir.string());
        return {};
    }
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // The new file keeps the old one's permissions; if that fails, mkstemp's
    // 0600 stays, which is not a reason to fail the write.
    (void)::fchmod(fd, mode);
    bool ok = writeAll(fd, bytes);
    if (!ok) error = errnoText("cannot write " + temp);
    if (ok && ::fsync(fd) != 0) {
        error = errnoText("cannot sync " + temp);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errnoText("cannot close " + temp);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

// link() refused because the file system has no hard links (FAT, the
// browser's in-memory one), not because of the name.
bool withoutHardLinks(int error) {
    return error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP;
}

// Where there are no hard links: the name is taken by an exclusive create
// (so an existing file is never touched), then the finished temp file is
// renamed over that empty placeholder. The temp file is gone either way.
bool claimThenRename(const std::string& temp, const std::filesystem::path& path, bool& existed, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        existed = errno == EEXIST;
        error = errnoText("cannot create " + path.string());
        ::unlink(temp.c_str());
        return false;
    }
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = errnoText("cannot create " + path.string());
        ::unlink(temp.c_str());
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool fileExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    std::error_code ec;
    if (path.filename().empty()) return fail("no file name in " + path.string());
    if (std::filesystem::is_directory(path, ec)) return fail(path.string() + " is a folder");
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");

    const std::string temp = writeTemp(dir, path, bytes, why);
    if (temp.empty()) return fail(why);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = errnoText("cannot replace " + path.string());
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (!syncFolder(dir, why)) return fail(path.string() + " was replaced, but " + why);
    return true;
}

namespace {

// ".NAME.tmp-XXXXXX", the name writeTemp gives (mkstemp fills the six X).
bool isTempName(const std::string& name) {
    const size_t at = name.rfind(".tmp-");
    return name.size() > 1 && name[0] == '.' && at != std::string::npos && at > 1 && name.size() - at == 11;
}

}  // namespace

std::vector<std::string> removeStaleTempFiles(const std::filesystem::path& dir) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!isTempName(name) || !it->is_regular_file(typeError)) continue;
        if (std::filesystem::remove(it->path(), typeError)) removed.push_back(name);
    }
    return removed;
}

bool writeNewFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool& existed, std::string* error) {
    existed = false;
    std::string why;
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (path.filename().empty()) return fail("no file name in " + path.string());
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::string temp = writeTemp(dir, path, bytes, why);
    if (temp.empty()) return fail(why);
    // link() gives the finished file its name only if no file has that name.
    const int linked = ::link(temp.c_str(), path.c_str());
    const int linkErrno = errno;
    if (linked != 0 && withoutHardLinks(linkErrno)) {
        if (!claimThenRename(temp, path, existed, why)) return fail(why);
    } else {
        ::unlink(temp.c_str());
        if (linked != 0) {
            existed = linkErrno == EEXIST;
            errno = linkErrno;
            return fail(errnoText("cannot create " + path.string()));
        }
    }
    if (!syncFolder(dir, why)) return fail(path.string() + " was written, but " + why);
    return true;
}

std::string joinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    if (b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

}  // namespace eng
