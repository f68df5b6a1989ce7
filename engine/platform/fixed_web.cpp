/*
 * A Web whose reachability answer is fixed at construction. Text requests go to the file URL
 * reader whatever that answer is.
 */
#include "engine/platform/web.hpp"

namespace eng {
namespace {

class FixedWeb final : public Web {
public:
    explicit FixedWeb(bool online) : online_(online) {}
    bool canReach(const std::string&) override { return online_; }
    std::shared_ptr<const TextRequest> requestText(const std::string& url) override { return readFileUrlNow(url); }

private:
    bool online_;
};

}  // namespace

std::unique_ptr<Web> makeFixedWeb(bool online) { return std::make_unique<FixedWeb>(online); }

}  // namespace eng
