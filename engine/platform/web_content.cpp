// The browser's content fetcher: the page (app/web/page.js) keeps the list
// of files left on the server and fetches them with fetch() into the
// page's file system, in parallel, answering through atelier_content_done
// from its own callback while frames run.
#include <emscripten.h>

#include <map>
#include <sstream>

#include "engine/platform/web_browser.hpp"
#include "engine/resources/content_fetch.hpp"

// Starts fetching the files of `names` (one a line); returns 1 when every
// file is already local (no answer follows), else 0 and the answer comes
// through atelier_content_done unless `owner` was closed meanwhile.
EM_JS(int, atelier_content_start, (void* owner, int id, const char* names), {
    return Module.atelierFetchContent(owner, id, UTF8ToString(names).split('\n').filter(n => n), (failures) => {
        const p = stringToNewUTF8(failures);
        Module._atelier_content_done(owner, id, p);
        _free(p);
    }) ? 1 : 0;
});
EM_JS(void, atelier_content_close, (void* owner), { Module.atelierCloseContent(owner); });

namespace eng {
namespace {

// "name\twhy" lines, as the page answers them.
std::vector<ContentRequest::Failure> parseFailures(const char* text) {
    std::vector<ContentRequest::Failure> failures;
    std::istringstream lines(text ? text : "");
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        failures.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return failures;
}

class BrowserContent final : public ContentFetcher {
public:
    ~BrowserContent() override {
        atelier_content_close(this);
        for (auto& [id, asked] : pending_) {
            std::vector<ContentRequest::Failure> failures;
            for (const std::string& name : asked.names) failures.push_back({name, "the game is closing"});
            asked.request->finish(std::move(failures));
        }
    }
    std::shared_ptr<const ContentRequest> fetch(const std::vector<std::string>& names) override {
        auto request = std::make_shared<ContentRequest>();
        std::string list;
        for (const std::string& name : names) list += name + '\n';
        const int id = nextId_++;
        if (atelier_content_start(this, id, list.c_str())) request->finish({});
        else pending_.emplace(id, Asked{request, names});
        return request;
    }
    void finish(int id, const char* failures) {
        auto it = pending_.find(id);
        if (it == pending_.end()) return;
        it->second.request->finish(parseFailures(failures));
        pending_.erase(it);
    }

private:
    struct Asked {
        std::shared_ptr<ContentRequest> request;
        std::vector<std::string> names;
    };
    std::map<int, Asked> pending_;
    int nextId_ = 1;
};

}  // namespace

std::unique_ptr<ContentFetcher> makeBrowserContent() { return std::make_unique<BrowserContent>(); }

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void atelier_content_done(void* owner, int id, const char* failures) {
    static_cast<eng::BrowserContent*>(owner)->finish(id, failures);
}
