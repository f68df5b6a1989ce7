/*
 * Answers fetches where every file is local: the request is finished before the caller receives
 * it.
 */
#include "engine/resources/content_fetch.hpp"

namespace eng {

bool ContentRequest::failed(std::string_view name) const {
    for (const Failure& f : failures_)
        if (f.name == name) return true;
    return false;
}

void ContentRequest::finish(std::vector<Failure> failures) {
    failures_ = std::move(failures);
    // Release pairs with the acquire in done(): a thread that sees true also sees failures_, which
    // must therefore be stored first.
    done_.store(true, std::memory_order_release);
}

namespace {

class LocalContent final : public ContentFetcher {
public:
    std::shared_ptr<const ContentRequest> fetch(const std::vector<std::string>&) override {
        auto request = std::make_shared<ContentRequest>();
        request->finish({});
        return request;
    }
};

}  // namespace

std::unique_ptr<ContentFetcher> makeLocalContent() { return std::make_unique<LocalContent>(); }

}  // namespace eng
