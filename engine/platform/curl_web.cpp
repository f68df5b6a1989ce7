// libcurl is opened on the first web request, not at start-up: linking it
// pulls in its TLS and Kerberos libraries, which a start that never goes
// online (or answers the reachability check from an option) never needs.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <mutex>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/curl_web_lazy.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/web.hpp"

namespace eng {
namespace {

constexpr long kTimeoutSeconds = 5;
constexpr size_t kMaxTextBytes = 16 << 20;

// The few libcurl entry points the requests use, looked up once.
struct CurlApi {
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*perform)(CURL*) = nullptr;
    CURLcode (*getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*cleanup)(CURL*) = nullptr;
    const char* (*strerror)(CURLcode) = nullptr;
};

template <typename F>
bool lookUp(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(dlsym(lib, name));
    return out != nullptr;
}

// nullptr (logged) when the library or one of its functions is missing.
void* openCurl(const std::string& library, CurlApi& api) {
    void* lib = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        Log::error("web: cannot load " + library + " (" + (why ? why : "unknown") + "); web requests fail");
        return nullptr;
    }
    const bool ok = lookUp(lib, "curl_global_init", api.globalInit) && lookUp(lib, "curl_easy_init", api.easyInit) &&
                    lookUp(lib, "curl_easy_setopt", api.setopt) && lookUp(lib, "curl_easy_perform", api.perform) &&
                    lookUp(lib, "curl_easy_getinfo", api.getinfo) && lookUp(lib, "curl_easy_cleanup", api.cleanup) &&
                    lookUp(lib, "curl_easy_strerror", api.strerror);
    if (!ok) {
        Log::error("web: " + library + " lacks a libcurl function; web requests fail");
        dlclose(lib);
        return nullptr;
    }
    api.globalInit(CURL_GLOBAL_DEFAULT);
    return lib;
}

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
    CurlWeb(std::string library, long reachTimeoutSeconds)
        : library_(std::move(library)), reachTimeout_(reachTimeoutSeconds) {}
    // The library stays loaded for the process: libcurl's global state is not
    // meant to be torn down while other threads may still use TLS.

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
            Log::warning("web: cannot fetch " + url + ": " + failure(rc, body, status));
            return std::nullopt;
        }
        return std::move(body.bytes);
    }

private:
    bool ready() {
        std::call_once(opened_, [this] { lib_ = openCurl(library_, api_); });
        return lib_ != nullptr;
    }
    std::string failure(CURLcode rc, const Body& body, long status) const {
        if (body.tooBig) return "larger than 16 MB";
        if (rc == CURLE_FAILED_INIT && !lib_) return "libcurl is not available";
        if (rc != CURLE_OK) return api_.strerror(rc);
        return "status " + std::to_string(status);
    }
    CURLcode get(const std::string& url, Body& body, long& status, long timeoutSeconds) {
        if (!ready()) return CURLE_FAILED_INIT;
        CURL* curl = api_.easyInit();
        if (!curl) return CURLE_FAILED_INIT;
        api_.setopt(curl, CURLOPT_URL, url.c_str());
        api_.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        api_.setopt(curl, CURLOPT_NOSIGNAL, 1L);
        api_.setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
        api_.setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
        api_.setopt(curl, CURLOPT_WRITEFUNCTION, &onBytes);
        api_.setopt(curl, CURLOPT_WRITEDATA, &body);
        const CURLcode rc = api_.perform(curl);
        api_.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        api_.cleanup(curl);
        return rc;
    }

    std::string library_;
    long reachTimeout_;
    std::once_flag opened_;
    void* lib_ = nullptr;
    CurlApi api_;
};

}  // namespace

std::unique_ptr<Web> makeCurlWebFrom(std::string library, long reachTimeoutSeconds) {
    return std::make_unique<CurlWeb>(std::move(library), reachTimeoutSeconds > 0 ? reachTimeoutSeconds : kTimeoutSeconds);
}

std::unique_ptr<Web> makeCurlWeb(long reachTimeoutSeconds) { return makeCurlWebFrom("libcurl.so.4", reachTimeoutSeconds); }

}  // namespace eng
