#pragma once
// The desktop's picture folders: where the gallery copies of photos go, and
// copying a file there without ever overwriting one.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// `configured` when set; else the XDG pictures folder (GLib's reading of
// user-dirs.dirs); else ~/Pictures; with no home at all, "Pictures" in the
// current folder.
std::filesystem::path picturesFolder(const std::filesystem::path& configured = {});

// True for a name that stays one folder inside its parent: not empty, not
// "." or "..", no "/" or "\", no control characters, at most 255 bytes.
bool isPlainFolderName(std::string_view name);

// Copies the regular file `source` into `folder` (made if missing) under its
// own file name, or "name (2).ext", "name (3).ext"… when that name is taken:
// an existing file is never replaced (each name is created exclusively).
// Returns the new file; throws std::runtime_error saying what failed.
std::filesystem::path copyWithoutOverwrite(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace eng
