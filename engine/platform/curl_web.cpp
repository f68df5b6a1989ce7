// libcurl is opened on the first web request, not at start-up: linking it
// pulls in its TLS and Kerberos libraries, which a start that never goes
// online (or answers the reachability check from an option) never needs.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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
    const std::atomic<bool>* cancel = nullptr;   // set: the transfer stops when it turns true
};

// libcurl's progress callback: a non-zero answer aborts the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* body = static_cast<const Body*>(user);
    return body->cancel && body->cancel->load() ? 1 : 0;
}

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
    // meant to be torn down while other threads may still use TLS. Going
    // away cancels the running fetch, fails the queued ones and joins the worker.
    ~CurlWeb() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (worker_.joinable()) worker_.join();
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
    std::shared_ptr<const TextRequest> requestText(const std::string& url) override {
        if (localPathOfFileUrl(url)) return readFileUrlNow(url);
        auto request = std::make_shared<TextRequest>();
        // Opened here, on the caller's thread, so its one log line never
        // comes from the worker.
        if (!ready()) {
            request->fail("cannot fetch " + url + ": libcurl is not available");
            return request;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back({url, request});
            if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
        }
        wake_.notify_one();
        return request;
    }

private:
    struct Job {
        std::string url;
        std::shared_ptr<TextRequest> request;
    };

    // The worker: one job at a time, in order, until the backend goes. It
    // never logs (the log is the main thread's); failures go into the request.
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            fetch(job);
            lock.lock();
        }
        for (Job& job : queue_) job.request->fail("cannot fetch " + job.url + ": cancelled");
        queue_.clear();
    }
    void fetch(Job& job) {
        Body body;
        body.cancel = &stopping_;
        long status = 0;
        const CURLcode rc = get(job.url, body, status, kTimeoutSeconds);
        if (rc == CURLE_OK && status >= 200 && status < 300)
            job.request->succeed(std::move(body.bytes));
        else
            job.request->fail("cannot fetch " + job.url + ": " + failure(rc, body, status));
    }
    bool ready() {
        std::call_once(opened_, [this] { lib_ = openCurl(library_, api_); });
        return lib_ != nullptr;
    }
    std::string failure(CURLcode rc, const Body& body, long status) const {
        if (body.tooBig) return "larger than 16 MB";
        if (rc == CURLE_FAILED_INIT && !lib_) return "libcurl is not available";
        if (rc == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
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
        if (body.cancel) {
            api_.setopt(curl, CURLOPT_NOPROGRESS, 0L);
            api_.setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
            api_.setopt(curl, CURLOPT_XFERINFODATA, &body);
        }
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
    std::mutex mutex_;   // guards queue_, stopping_'s changes and the worker's start
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<Web> makeCurlWebFrom(std::string library, long reachTimeoutSeconds) {
    return std::make_unique<CurlWeb>(std::move(library), reachTimeoutSeconds > 0 ? reachTimeoutSeconds : kTimeoutSeconds);
}

std::unique_ptr<Web> makeCurlWeb(long reachTimeoutSeconds) { return makeCurlWebFrom("libcurl.so.4", reachTimeoutSeconds); }

}  // namespace eng
