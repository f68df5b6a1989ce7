#include <curl/curl.h>

#include <mutex>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/web.hpp"

namespace eng {
namespace {

constexpr long kTimeoutSeconds = 5;
constexpr size_t kMaxTextBytes = 16 << 20;

struct Body {
    std::string bytes;
    bool stopAtFirstBytes = false;
    bool tooBig = false;
};

size_t onBytes(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t n = size * count;
    if (body->stopAtFirstBytes) return 0;   // first bytes seen: stop reading
    if (body->bytes.size() + n > kMaxTextBytes) {
        body->tooBig = true;
        return 0;
    }
    body->bytes.append(data, n);
    return n;
}

class CurlWeb final : public Web {
public:
    explicit CurlWeb(long reachTimeoutSeconds) : reachTimeout_(reachTimeoutSeconds) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    }
    bool canReach(const std::string& url) override {
        Body body;
        body.stopAtFirstBytes = true;
        long status = 0;
        const CURLcode rc = get(url, body, status, reachTimeout_);
        // Stopping at the first bytes reports a write error: the stream was open.
        const bool opened = rc == CURLE_OK || rc == CURLE_WRITE_ERROR;
        return opened && status >= 200 && status < 400;
    }
    std::optional<std::string> fetchText(const std::string& url) override {
        if (auto path = localPathOfFileUrl(url)) return readFile(*path);
        Body body;
        long status = 0;
        const CURLcode rc = get(url, body, status, kTimeoutSeconds);
        if (rc != CURLE_OK || status < 200 || status >= 300) {
            Log::warning("web: cannot fetch " + url + ": " +
                         (body.tooBig ? std::string("larger than 16 MB")
                                      : rc != CURLE_OK ? curl_easy_strerror(rc) : "status " + std::to_string(status)));
            return std::nullopt;
        }
        return std::move(body.bytes);
    }

private:
    long reachTimeout_;
    static CURLcode get(const std::string& url, Body& body, long& status, long timeoutSeconds) {
        CURL* curl = curl_easy_init();
        if (!curl) return CURLE_FAILED_INIT;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBytes);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
        return rc;
    }
};

}  // namespace

std::unique_ptr<Web> makeCurlWeb(long reachTimeoutSeconds) {
    return std::make_unique<CurlWeb>(reachTimeoutSeconds > 0 ? reachTimeoutSeconds : kTimeoutSeconds);
}

}  // namespace eng
