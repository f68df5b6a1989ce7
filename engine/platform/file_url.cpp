/*
 * Maps file URLs to local paths and reads them. localPathOfFileUrl() strips the scheme and an
 * optional localhost, then decodes the percent escapes; readFileUrlNow() reads that path before it
 * returns, so its request has already succeeded or failed.
 */
#include "engine/platform/file_url.hpp"

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/platform/web.hpp"

namespace eng {
namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must be there: "%2" at the end of the text fails the whole decode.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // One escape gives one byte: "%20" is 2 * 16 + 0 = 32, a space. Characters beyond ASCII
        // come from several escapes in a row.
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return std::nullopt;   // no NUL inside a path
        out += c;
        i += 2;
    }
    return out;
}

}  // namespace

std::optional<std::string> localPathOfFileUrl(std::string_view url) {
    const std::string lower = toLower(url.substr(0, 7));
    if (lower != "file://") return std::nullopt;
    std::string_view rest = url.substr(7);
    if (startsWith(toLower(rest.substr(0, 9)), "localhost")) rest.remove_prefix(9);
    // This also refuses a host that merely begins with localhost, since what is left then does not
    // start with a slash.
    if (rest.empty() || rest.front() != '/') return std::nullopt;   // other hosts are not local
    return percentDecode(rest);
}

}  // namespace eng

namespace eng {

std::shared_ptr<const TextRequest> readFileUrlNow(const std::string& url) {
    auto request = std::make_shared<TextRequest>();
    const auto path = localPathOfFileUrl(url);
    std::optional<std::string> text = path ? readFile(*path) : std::nullopt;
    if (text)
        request->succeed(std::move(*text));
    else
        request->fail("cannot read " + url + (path ? "" : " (not a local file URL)"));
    return request;
}

}  // namespace eng
