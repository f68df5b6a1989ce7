/*
 * A decorator owns the wrapped System and forwards to it, so the frame rate and the request list
 * stay in the inner object and only the memory figure is its own.
 */
#include "app/memory_override.hpp"

namespace atelier {
namespace {

class MemoryOverride final : public eng::System {
public:
    MemoryOverride(std::unique_ptr<eng::System> inner, int mb) : inner_(std::move(inner)), mb_(mb) {}
    int systemMemoryMb() const override { return mb_; }
    void setTargetFrameRate(int fps) override { inner_->setTargetFrameRate(fps); }
    int targetFrameRate() const override { return inner_->targetFrameRate(); }
    void openUrl(const std::string& url) override { inner_->openUrl(url); }
    void requestReview() override { inner_->requestReview(); }
    const std::vector<std::string>& requests() const override { return inner_->requests(); }

private:
    // Must not be null, since the forwarding calls dereference it.
    std::unique_ptr<eng::System> inner_;
    int mb_;
};

}  // namespace

std::unique_ptr<eng::System> withMemory(std::unique_ptr<eng::System> system, std::optional<int> memoryMb) {
    // Tests whether a size was given, not its value, so 0 is also reported.
    if (!memoryMb) return system;
    return std::make_unique<MemoryOverride>(std::move(system), *memoryMb);
}

}  // namespace atelier
