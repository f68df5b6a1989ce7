// The browser's System: the device memory the browser reports, addresses
// opened in a new tab, no store to review in.
#include <emscripten.h>

#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/openable_url.hpp"
#include "engine/platform/system.hpp"
#include "engine/platform/web_browser.hpp"

namespace eng {
namespace {

constexpr int kUnknownMemoryMb = 1024;

class BrowserSystem final : public System {
public:
    int systemMemoryMb() const override {
        // deviceMemory is in GB, rounded down to a power of two and capped (8) by the browser.
        const double gb = EM_ASM_DOUBLE({
            return (typeof navigator !== 'undefined' && navigator.deviceMemory) ? navigator.deviceMemory : 0;
        });
        return gb > 0 ? static_cast<int>(gb * 1024) : kUnknownMemoryMb;
    }
    void setTargetFrameRate(int fps) override { fps_ = fps > 0 ? fps : 60; }
    int targetFrameRate() const override { return fps_; }
    void openUrl(const std::string& url) override {
        if (!isOpenableUrl(url)) {
            Log::warning("system: refused to open \"" + url + "\" (only http, https and mailto addresses)");
            return;
        }
        // noopener: the opened page gets no handle on this one.
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    }
    void requestReview() override {
        if (!reviewLogged_) Log::info("system: the browser has no store to review the game in");
        reviewLogged_ = true;
    }
    const std::vector<std::string>& requests() const override { return none_; }

private:
    int fps_ = 60;
    bool reviewLogged_ = false;
    std::vector<std::string> none_;
};

}  // namespace

std::unique_ptr<System> makeBrowserSystem() { return std::make_unique<BrowserSystem>(); }

}  // namespace eng
