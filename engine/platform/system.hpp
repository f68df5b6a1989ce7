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
    // Starts the store's review flow (the desktop has none).
    virtual void requestReview() = 0;
    // What was asked, in order: "openUrl <url>", "review" (tests and the
    // dump); always empty for a system that does not record.
    virtual const std::vector<std::string>& requests() const = 0;
};

// Both: only http, https and mailto addresses are opened; others are logged
// and refused. targetFrameRate starts at 60.
// The test system records every request (refused ones too) and opens nothing.
// memoryMb < 0: read the real value from the machine (/proc/meminfo; 1024
// with one warning when it cannot be read).
std::unique_ptr<System> makeTestSystem(int memoryMb);
// The desktop: real memory size; openUrl runs xdg-open without a shell, the
// address as its one argument, does not wait for it and keeps nothing, so a
// long game does not grow; a review request logs once that there is no store.
std::unique_ptr<System> makeDesktopSystem();

}  // namespace eng
