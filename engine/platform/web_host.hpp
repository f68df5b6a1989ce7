#pragma once
// The browser's service host: the desktop host's answers (reward stand-ins,
// banner, notifications, free coins), except that a photo saved to the
// gallery or shared is offered to the player by the browser: the Web Share
// API where it exists (with the share text), else a download. The photo
// itself stays in the writable folder.
#include <memory>

#include "engine/platform/desktop_host.hpp"
#include "engine/platform/service_host.hpp"

namespace eng {

class WebHost final : public ServiceHost {
public:
    explicit WebHost(std::unique_ptr<DesktopHost> desktop) : desktop_(std::move(desktop)) {}
    void call(const std::string& method, const std::vector<HostArg>& args) override;
    const std::vector<HostCall>& calls() const override { return desktop_->calls(); }
    // The desktop host's timers; its messages are passed on to the world.
    void tick(double dt);
    DesktopHost& desktop() { return *desktop_; }

private:
    std::unique_ptr<DesktopHost> desktop_;
};

}  // namespace eng
