#pragma once
// File helpers. Writes into the writable folder go through writeFileAtomic:
// a temp file in the same folder, fsync, rename over the target, fsync of the
// folder, so a crash leaves the old file or the new one, never a torn one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::optional<std::string> readFile(const std::filesystem::path& path);
bool fileExists(const std::filesystem::path& path);
// False on any failure, `error` (when given) saying what failed: before the
// rename the old file is untouched and the temp file removed; when only the
// final fsync of the folder fails, the new file is in place but may not
// survive a crash, and that is reported as a failure too.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
// Removes the temp files a write killed half-way leaves in `dir`
// (".NAME.tmp-XXXXXX"); returns their names.
std::vector<std::string> removeStaleTempFiles(const std::filesystem::path& dir);
// The same for a file that must not replace another: the new file gets its
// name only if no file has it (`existed` then tells so); an existing file is
// never touched and no temp file is left behind. Where the file system has no
// hard links the name is taken by an exclusive create and the finished file
// renamed onto it.
bool writeNewFileAtomic(const std::filesystem::path& path, std::string_view bytes, bool& existed,
                        std::string* error = nullptr);
// Joins with "/" the way resource and data paths are built ("a" + "b" -> "a/b").
std::string joinPath(std::string_view a, std::string_view b);

}  // namespace eng
