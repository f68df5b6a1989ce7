#pragma once
// Copies the committed text content into the built content folder.
#include <filesystem>
#include <string>

namespace cg {

// Every file under `source` except params/ and CMakeLists.txt, written only
// when it differs, so unchanged files keep their times.
bool copyTextContent(const std::filesystem::path& source, const std::filesystem::path& out, std::string& error);

// Writes `text` to `path` unless the file already holds exactly that.
bool writeIfChanged(const std::filesystem::path& path, const std::string& text);

}  // namespace cg
