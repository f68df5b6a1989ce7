/*
 * Accepts an address by its scheme, in either case, and refuses control characters.
 */
#include "engine/platform/openable_url.hpp"

#include "engine/core/strings.hpp"

namespace eng {

bool isOpenableUrl(const std::string& url) {
    const std::string lower = toLower(url);
    if (!startsWith(lower, "http://") && !startsWith(lower, "https://") && !startsWith(lower, "mailto:")) return false;
    // As a signed char, UTF-8 bytes would be negative and fail the 0x20 test.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace eng
