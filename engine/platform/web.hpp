#pragma once
// The web: a reachability check (can a read stream to an address be opened)
// and fetching a text by URL (the read-only folder inside a package).
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Web {
public:
    virtual ~Web() = default;
    virtual bool canReach(const std::string& url) = 0;
    virtual std::optional<std::string> fetchText(const std::string& url) = 0;
};

// Answers canReach with a fixed value and fetches file:// URLs only (harness "--online").
// "file:///abs/path" and "file://localhost/abs/path"; %XX escapes are decoded.
std::unique_ptr<Web> makeFixedWeb(bool online);
// Real requests through libcurl (http and https; connect and total time-outs
// of 5 s, or of `reachTimeoutSeconds` for canReach). canReach is true when a
// connection opened and the server answered 2xx or 3xx. fetchText reads
// file:// locally and needs a 2xx answer otherwise.
std::unique_ptr<Web> makeCurlWeb(long reachTimeoutSeconds = 5);

}  // namespace eng
