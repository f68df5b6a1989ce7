/*
 * Writes a block of bytes to a path, choosing between replacing the file and writing into what is
 * there.
 */
#include "engine/harness/output_file.hpp"

#include <fstream>
#include <system_error>

#include "engine/core/files.hpp"

namespace eng {

bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_regular_file(status))
        return writeFileAtomic(file, bytes, &error);
    if (std::filesystem::is_directory(status)) {
        error = file.string() + " is a folder";
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, so that errors from buffered bytes show. A failed open is caught
    // by the same check.
    out.flush();
    if (!out) {
        error = "cannot write to " + file.string();
        return false;
    }
    return true;
}

}  // namespace eng
