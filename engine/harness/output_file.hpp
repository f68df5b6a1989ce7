#pragma once
// Writing the runner's own output files (dumps, screenshots). A regular file
// (or a new one) is written atomically; anything else that exists there, a
// device such as /dev/null or /dev/stdout or a pipe, is written into as it
// is: renaming a temp file over it would replace the device itself.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace eng
