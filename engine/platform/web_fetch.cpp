// The browser's web: texts through fetch() (the page's origin, or servers
// that allow it), completed from the browser's own callback while frames
// run; file:// URLs read the in-page file system at once. A page cannot wait
// on the network, so reachability is the browser's own online flag.
#include <emscripten.h>

#include <cstdlib>
#include <map>

#include "engine/platform/file_url.hpp"
#include "engine/platform/web.hpp"

EM_JS(int, atelier_web_online, (), {
    return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0;
});
// Starts fetching; the answer comes back through atelier_web_fetch_done
// unless the backend `owner` was closed meanwhile.
EM_JS(void, atelier_web_fetch_start, (void* owner, int id, const char* url), {
    const alive = Module.atelierWebOwners = Module.atelierWebOwners || new Set();
    alive.add(owner);
    const u = UTF8ToString(url);
    const done = (ok, text) => {
        if (!alive.has(owner)) return;
        const p = stringToNewUTF8(text);
        Module._atelier_web_fetch_done(owner, id, ok, p);
        _free(p);
    };
    if (typeof fetch !== 'function') { done(0, 'cannot fetch ' + u + ': this runtime has no fetch'); return; }
    fetch(u).then(r => r.ok ? r.text() : Promise.reject(new Error('the server answered ' + r.status)))
        .then(t => done(1, t), e => done(0, 'cannot fetch ' + u + ': ' + e.message));
});
EM_JS(void, atelier_web_close, (void* owner), {
    if (Module.atelierWebOwners) Module.atelierWebOwners.delete(owner);
});

namespace eng {
namespace {

class BrowserWeb final : public Web {
public:
    ~BrowserWeb() override {
        atelier_web_close(this);
        for (auto& [id, request] : pending_) request->fail("the request was cancelled: the game is closing");
    }
    bool canReach(const std::string&) override { return atelier_web_online() != 0; }
    std::shared_ptr<const TextRequest> requestText(const std::string& url) override {
        if (localPathOfFileUrl(url)) return readFileUrlNow(url);
        auto request = std::make_shared<TextRequest>();
        const int id = nextId_++;
        pending_.emplace(id, request);
        atelier_web_fetch_start(this, id, url.c_str());
        return request;
    }
    void finish(int id, bool ok, const char* text) {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        if (ok) it->second->succeed(text);
        else it->second->fail(text);
        pending_.erase(it);
    }

private:
    std::map<int, std::shared_ptr<TextRequest>> pending_;
    int nextId_ = 1;
};

}  // namespace

// In the browser build the real requests are the browser's.
std::unique_ptr<Web> makeCurlWeb(long) { return std::make_unique<BrowserWeb>(); }

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void atelier_web_fetch_done(void* owner, int id, int ok, const char* text) {
    static_cast<eng::BrowserWeb*>(owner)->finish(id, ok != 0, text);
}
