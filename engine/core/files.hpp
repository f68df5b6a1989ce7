#pragma once
// File helpers. Writes into the writable folder go through writeFileAtomic:
// a temp file in the same folder, fsync, rename over the target, fsync of the
// folder, so a crash leaves the old file or the new one, never a torn one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::optional<std::string> readFile(const std::filesystem::path& path);
bool fileExists(const std::filesystem::path& path);
// False (and the old file untouched, the temp file removed) on any failure;
// `error`, when given, says what failed.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
// Joins with "/" the way resource and data paths are built ("a" + "b" -> "a/b").
std::string joinPath(std::string_view a, std::string_view b);

}  // namespace eng
