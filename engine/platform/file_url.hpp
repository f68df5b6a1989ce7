#pragma once
// Turns "file:///a/b%20c" (or "file://localhost/a/b") into a local path.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::optional<std::string> localPathOfFileUrl(std::string_view url);

}  // namespace eng
