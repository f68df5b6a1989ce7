#include "engine/platform/system.hpp"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/platform/openable_url.hpp"

namespace eng {
namespace {

constexpr int kFallbackMemoryMb = 1024;

// MemTotal of /proc/meminfo in MB, or the fallback (one warning).
int machineMemoryMb() {
    const auto text = readFile("/proc/meminfo");
    if (text) {
        for (const std::string& line : split(*text, "\n")) {
            if (!startsWith(line, "MemTotal:")) continue;
            const long long kb = std::atoll(line.c_str() + 9);
            if (kb > 0) return static_cast<int>(kb / 1024);
        }
    }
    Log::warning("system: cannot read the memory size from /proc/meminfo; assuming " +
                 std::to_string(kFallbackMemoryMb) + " MB");
    return kFallbackMemoryMb;
}

// Starts xdg-open with the address as its only argument, detached (a middle
// child exits at once so nothing is left to reap; it fails when it could not
// fork the launcher).
bool launchXdgOpen(const std::string& url) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t launcher = ::fork();
        if (launcher == 0) {
            const char* argv[] = {"xdg-open", url.c_str(), nullptr};
            ::execvp(argv[0], const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::_exit(launcher < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Memory size, frame rate and the refusal of addresses that are not web or
// mail; what happens to an accepted one is the subclass's.
class BasicSystem : public System {
public:
    explicit BasicSystem(int memoryMb) : memoryMb_(memoryMb < 0 ? machineMemoryMb() : memoryMb) {}
    int systemMemoryMb() const override { return memoryMb_; }
    void setTargetFrameRate(int fps) override { fps_ = fps; }
    int targetFrameRate() const override { return fps_; }
    void openUrl(const std::string& url) override {
        if (!isOpenableUrl(url)) {
            Log::error("system: refused to open \"" + url + "\": only http, https and mailto addresses are opened");
            return;
        }
        open(url);
    }

protected:
    virtual void open(const std::string& url) = 0;

private:
    int memoryMb_;
    int fps_ = 60;
};

class TestSystem final : public BasicSystem {
public:
    using BasicSystem::BasicSystem;
    void openUrl(const std::string& url) override {
        requests_.push_back("openUrl " + url);
        BasicSystem::openUrl(url);
    }
    void requestReview() override { requests_.push_back("review"); }
    const std::vector<std::string>& requests() const override { return requests_; }

private:
    void open(const std::string&) override {}
    std::vector<std::string> requests_;
};

class DesktopSystem final : public BasicSystem {
public:
    DesktopSystem() : BasicSystem(-1) {}
    void requestReview() override {
        if (std::exchange(reviewLogged_, true)) return;
        Log::info("system: the desktop has no store review flow; review requests are ignored");
    }
    const std::vector<std::string>& requests() const override { return none_; }

private:
    void open(const std::string& url) override {
        if (!launchXdgOpen(url)) Log::error("system: could not start xdg-open for " + url);
    }
    bool reviewLogged_ = false;
    const std::vector<std::string> none_;
};

}  // namespace

std::unique_ptr<System> makeTestSystem(int memoryMb) { return std::make_unique<TestSystem>(memoryMb); }
std::unique_ptr<System> makeDesktopSystem() { return std::make_unique<DesktopSystem>(); }

}  // namespace eng
