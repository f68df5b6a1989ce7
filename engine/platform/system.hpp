#pragma once
// Facts and requests about the device: memory size, target frame rate,
// opening a web or mail address, the store's review flow.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class System {
public:
    virtual ~System() = default;
    virtual int systemMemoryMb() const = 0;
    virtual void setTargetFrameRate(int fps) = 0;
    virtual int targetFrameRate() const = 0;
    // Opens the address with the system (never through a shell).
    virtual void openUrl(const std::string& url) = 0;
    // Starts the store's review flow; on the desktop it only records the request.
    virtual void requestReview() = 0;
    // What was asked, in order: "openUrl <url>", "review" (tests and the dump).
    virtual const std::vector<std::string>& requests() const = 0;
};

// Both: only http, https and mailto addresses are opened; others are logged
// and refused (still recorded in requests()). targetFrameRate starts at 60.
// memoryMb < 0: read the real value from the machine (/proc/meminfo; 1024
// with one warning when it cannot be read). openUrl only records.
std::unique_ptr<System> makeTestSystem(int memoryMb);
// The desktop: real memory size; openUrl runs xdg-open without a shell, the
// address as its one argument, and does not wait for it.
std::unique_ptr<System> makeDesktopSystem();

}  // namespace eng
