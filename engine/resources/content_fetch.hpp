#pragma once
// Content files that may not be on this machine yet. A build that keeps
// some of its content on a server (the browser's) fetches them when asked;
// everywhere else every file is already local.
//
//   auto request = world.resources().fetch({"FBX/1_GEO_Odeca_Jakna01", "GenTextures/denim"});
//   auto done = [request] { return request->done(); };
//   co_await eng::until(done);            // at once when nothing had to be fetched
//   for (const auto& f : request->failures()) ...log f.name, f.why, and what is skipped
//
// Names are content paths without extension, as Resources takes them: a
// name stands for every file of that path plus an extension
// ("ThumbMaterial/x" -> x.mat.json and x.png).
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Names asked to be made local, answered once. The backend completes it
// (from its own main-loop callback) and only then sets done; the caller
// polls done() and reads failures() only after done() is true. Backends
// never log: the caller logs each failure once, with what it skips.
class ContentRequest {
public:
    struct Failure {
        std::string name;   // as asked
        std::string why;    // e.g. "content/FBX/x.glb: the server answered 404"
    };

    bool done() const { return done_.load(std::memory_order_acquire); }
    // Once done: the names that are not local (none when all are).
    const std::vector<Failure>& failures() const { return failures_; }
    bool failed(std::string_view name) const;

    // For backends; once per request.
    void finish(std::vector<Failure> failures);

private:
    std::atomic<bool> done_{false};
    std::vector<Failure> failures_;
};

class ContentFetcher {
public:
    virtual ~ContentFetcher() = default;
    // Starts making the files of `names` local and returns at once, never
    // waiting on the network. The request is already done when every file
    // was local. Names fetched in parallel; a file already on its way is
    // not fetched twice; a file that failed is fetched again when asked again.
    virtual std::shared_ptr<const ContentRequest> fetch(const std::vector<std::string>& names) = 0;
};

// Every file is local: each request is done at once, with no failures.
std::unique_ptr<ContentFetcher> makeLocalContent();

}  // namespace eng
