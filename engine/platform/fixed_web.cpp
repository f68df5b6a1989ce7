#include "engine/core/files.hpp"
#include "engine/platform/file_url.hpp"
#include "engine/platform/web.hpp"

namespace eng {
namespace {

class FixedWeb final : public Web {
public:
    explicit FixedWeb(bool online) : online_(online) {}
    bool canReach(const std::string&) override { return online_; }
    std::optional<std::string> fetchText(const std::string& url) override {
        const auto path = localPathOfFileUrl(url);
        if (!path) return std::nullopt;
        return readFile(*path);
    }

private:
    bool online_;
};

}  // namespace

std::unique_ptr<Web> makeFixedWeb(bool online) { return std::make_unique<FixedWeb>(online); }

}  // namespace eng
