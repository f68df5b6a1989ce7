// The browser's web: reachability is the browser's own online flag (a page
// cannot wait on the network), texts come from the page's origin or from
// servers that allow it (CORS); file:// URLs read the in-page file system.
#include <emscripten.h>

#include <cstdlib>

#include "engine/core/files.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/web.hpp"

EM_JS(int, atelier_web_online, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});
// The text at `url`, or null when the request failed or did not answer 2xx.
EM_JS(char*, atelier_web_fetch_sync, (const char* url), {
    try {
        const xhr = new XMLHttpRequest();
        xhr.open('GET', UTF8ToString(url), false);
        xhr.send(null);
        return (xhr.status >= 200 && xhr.status < 300) ? stringToNewUTF8(xhr.responseText) : 0;
    } catch (e) {
        return 0;
    }
});

namespace eng {
namespace {

class BrowserWeb final : public Web {
public:
    bool canReach(const std::string&) override { return atelier_web_online() != 0; }
    std::optional<std::string> fetchText(const std::string& url) override {
        if (const auto path = localPathOfFileUrl(url)) return readFile(*path);
        char* text = atelier_web_fetch_sync(url.c_str());
        if (!text) return std::nullopt;
        std::string out(text);
        free(text);
        return out;
    }
};

}  // namespace

// In the browser build the real requests are the browser's.
std::unique_ptr<Web> makeCurlWeb(long) { return std::make_unique<BrowserWeb>(); }

}  // namespace eng
