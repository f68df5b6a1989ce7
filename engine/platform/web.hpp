#pragma once
// The web: a reachability check (can a read stream to an address be opened)
// and fetching a text by URL (the read-only folder inside a package).
#include <atomic>
#include <memory>
#include <optional>
#include <string>

namespace eng {

// A text asked for by URL and answered later. The backend completes it once
// (from a worker thread, or from its own main-loop callback) and only then
// sets done; the caller polls done() - each frame, e.g. with a sequence's
// until() - and reads text() or failure() only after done() is true.
// Backends never log a failure: the caller logs failure() once, with what
// it skips.
class TextRequest {
public:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Once done: the text, or nullopt when the fetch failed.
    const std::optional<std::string>& text() const { return text_; }
    // Once done and failed: why, e.g. "cannot fetch http://x/a.xml: Couldn't connect to server".
    const std::string& failure() const { return failure_; }

    // For backends; exactly one of the two, once per request.
    void succeed(std::string text) {
        text_ = std::move(text);
        done_.store(true, std::memory_order_release);
    }
    void fail(std::string why) {
        failure_ = std::move(why);
        done_.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> done_{false};
    std::optional<std::string> text_;
    std::string failure_;
};

class Web {
public:
    virtual ~Web() = default;
    // Blocks until answered (its own time-out).
    virtual bool canReach(const std::string& url) = 0;
    // Starts fetching `url` and returns at once, never waiting on the network;
    // the request may already be done (file:// URLs, a failure known at once).
    virtual std::shared_ptr<const TextRequest> requestText(const std::string& url) = 0;
};

// Answers canReach with a fixed value; text requests complete at once: file://
// URLs ("file:///abs/path", "file://localhost/abs/path", %XX decoded) are read,
// every other URL fails (never the network). For the harness's "--online".
std::unique_ptr<Web> makeFixedWeb(bool online);
// Real requests through libcurl (http and https; connect and total time-outs
// of 5 s, or of `reachTimeoutSeconds` for canReach). canReach is true when a
// connection opened and the server answered 2xx or 3xx. requestText reads
// file:// locally at once; other URLs are fetched on the backend's one worker
// thread, in order, and need a 2xx answer. Destroying the backend cancels what
// is still queued or running (those requests fail) and joins the worker.
std::unique_ptr<Web> makeCurlWeb(long reachTimeoutSeconds = 5);

// A request that is done at once with the text of a file:// URL, or failed.
std::shared_ptr<const TextRequest> readFileUrlNow(const std::string& url);

}  // namespace eng
