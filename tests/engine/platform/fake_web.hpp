#pragma once
// A web for tests whose text requests stay outstanding until the test
// completes them, in any order; canReach answers `online`.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/web.hpp"

namespace enginetest {

class FakeWeb final : public eng::Web {
public:
    bool online = false;

    bool canReach(const std::string&) override { return online; }
    std::shared_ptr<const eng::TextRequest> requestText(const std::string& url) override {
        auto request = std::make_shared<eng::TextRequest>();
        asked_.push_back(url);
        pending_.emplace(url, request);
        return request;
    }

    // Every URL asked for so far, in order.
    const std::vector<std::string>& asked() const { return asked_; }
    bool outstanding(const std::string& url) const { return pending_.count(url) > 0; }
    // Completes the oldest outstanding request for `url`; false when there is none.
    bool succeed(const std::string& url, std::string text) {
        auto request = take(url);
        if (request) request->succeed(std::move(text));
        return request != nullptr;
    }
    bool fail(const std::string& url, std::string why) {
        auto request = take(url);
        if (request) request->fail(std::move(why));
        return request != nullptr;
    }

private:
    std::shared_ptr<eng::TextRequest> take(const std::string& url) {
        auto it = pending_.find(url);
        if (it == pending_.end()) return nullptr;
        auto request = it->second;
        pending_.erase(it);
        return request;
    }

    std::vector<std::string> asked_;
    std::multimap<std::string, std::shared_ptr<eng::TextRequest>> pending_;
};

}  // namespace enginetest
