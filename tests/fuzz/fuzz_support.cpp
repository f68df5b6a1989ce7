#include "fuzz_support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.hpp"

namespace fuzz {

void quietLog() {
    static const bool once = (eng::Log::setEcho(false), true);
    (void)once;
    eng::Log::clear();
}

namespace {

// Memory-backed when the system has /dev/shm: a target that writes its input
// to a file for every run then costs no disk writes.
std::filesystem::path scratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* base = std::getenv("TMPDIR");
    return base && *base ? base : "/tmp";
}

// The folder of this process, removed when it exits.
struct ScratchFolder {
    std::filesystem::path dir = scratchBase() / ("atelier-fuzz-" + std::to_string(::getpid()));
    ScratchFolder() { std::filesystem::create_directories(dir); }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::filesystem::path& scratch() {
    static const ScratchFolder folder;
    return folder.dir;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
