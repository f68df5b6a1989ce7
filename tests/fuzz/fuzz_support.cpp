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

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        const char* base = std::getenv("TMPDIR");
        auto d = std::filesystem::path(base && *base ? base : "/tmp") / ("atelier-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
