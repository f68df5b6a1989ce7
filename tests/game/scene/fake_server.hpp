#pragma once
// A content server for tests, answered by hand: the names in `remote` stay
// out until served or failed; every other name is local.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/content_fetch.hpp"

namespace gametest {

class FakeServer final : public eng::ContentFetcher {
public:
    std::set<std::string> remote;
    std::vector<std::string> asked;   // every remote name asked for, in order

    std::shared_ptr<const eng::ContentRequest> fetch(const std::vector<std::string>& names) override {
        auto request = std::make_shared<eng::ContentRequest>();
        Waiting w{request, {}, {}};
        for (const std::string& n : names)
            if (remote.count(n)) w.open.insert(n), asked.push_back(n);
        if (w.open.empty()) request->finish({});
        else waiting_.push_back(std::move(w));
        return request;
    }
    void serve(const std::string& name) { answer(name, nullptr); }
    void fail(const std::string& name, const std::string& why) { answer(name, &why); }
    int timesAsked(const std::string& name) const { return static_cast<int>(std::count(asked.begin(), asked.end(), name)); }

private:
    struct Waiting {
        std::shared_ptr<eng::ContentRequest> request;
        std::set<std::string> open;
        std::vector<eng::ContentRequest::Failure> failures;
    };
    // A served name becomes local; a failed one stays on the server.
    void answer(const std::string& name, const std::string* why) {
        if (!why) remote.erase(name);
        for (Waiting& w : waiting_) {
            if (!w.open.erase(name)) continue;
            if (why) w.failures.push_back({name, *why});
            if (w.open.empty()) w.request->finish(w.failures);
        }
        std::erase_if(waiting_, [](const Waiting& w) { return w.open.empty(); });
    }
    std::vector<Waiting> waiting_;
};

}  // namespace gametest
