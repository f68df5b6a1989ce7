#pragma once
// The native service host: the game calls methods of the host by name with
// text or integer arguments; the host sends text messages back to named scene
// objects. Messages are queued and delivered by the world between frames.
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

using HostArg = std::variant<std::string, int>;

struct HostCall {
    std::string method;
    std::vector<HostArg> args;
};

struct HostMessage {
    std::string object;
    std::string method;
    std::string arg;
};

class ServiceHost {
public:
    virtual ~ServiceHost() = default;
    // Calls `method` on the host. Throws std::runtime_error when the host
    // cannot take the call (callers catch and log).
    virtual void call(const std::string& method, const std::vector<HostArg>& args) = 0;
    // The calls the host kept, oldest first (the harness dump shows them):
    // every call for a recording host, only recent ones for the desktop's.
    virtual const std::vector<HostCall>& calls() const = 0;

    // Queues a message from the host; the world delivers it before the next frame.
    void post(HostMessage message) { pending_.push_back(std::move(message)); }
    std::vector<HostMessage> takePending() { return std::exchange(pending_, {}); }

private:
    std::vector<HostMessage> pending_;
};

// Records every call; answers nothing by itself (tests and headless runs;
// a desktop window has DesktopHost).
class RecordingHost final : public ServiceHost {
public:
    void call(const std::string& method, const std::vector<HostArg>& args) override {
        calls_.push_back({method, args});
    }
    const std::vector<HostCall>& calls() const override { return calls_; }

private:
    std::vector<HostCall> calls_;
};

}  // namespace eng
