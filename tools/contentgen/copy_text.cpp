/*
 * Mirrors a tree of text files into an output folder without touching files whose bytes already
 * match. The walk reads each file whole and passes it to the compare-then-write helper; the first
 * failure ends the copy with a message.
 */
#include "tools/contentgen/copy_text.hpp"

#include <fstream>
#include <sstream>

namespace cg {

namespace fs = std::filesystem;

namespace {

bool readAll(const fs::path& p, std::string& out) {
    std::ifstream f(p, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

bool writeIfChanged(const fs::path& path, const std::string& text) {
    std::string old;
    if (readAll(path, old) && old == text) return true;
    std::error_code ec;
    // The error is dropped here because a missing folder makes the open below fail anyway.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return bool(f);
}

bool copyTextContent(const fs::path& source, const fs::path& out, std::string& error) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(source, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::path rel = fs::relative(it->path(), source);
        if (rel.begin() != rel.end() && *rel.begin() == "params") {
            // Only a top-level params is skipped; one deeper down is copied.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || rel == "CMakeLists.txt") continue;
        std::string text;
        if (!readAll(it->path(), text) || !writeIfChanged(out / rel, text)) {
            error = "could not copy " + it->path().string() + " to " + (out / rel).string();
            return false;
        }
    }
    // A failed open or step also moves the iterator to the end, so only ec tells it from a
    // finished walk.
    if (ec) {
        error = "could not read " + source.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace cg
