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
std::unique_ptr<Web> makeFixedWeb(bool online);
// Real requests through libcurl with short time-outs.
std::unique_ptr<Web> makeCurlWeb();

}  // namespace eng
