/*
 * Wraps each opened stream so that it stays on a shared list for as long as it lives. open() hands
 * out the wrapper, whose constructor lists the inner stream and whose destructor removes it;
 * update() walks the list. The registry is owned jointly by the devices object and the wrappers,
 * so either side may be destroyed first.
 */
#include "engine/world/tracked_cameras.hpp"

#include <algorithm>

namespace eng {

// The pointers do not own; each wrapper owns the stream it listed.
struct TrackedCameras::Registry {
    std::vector<CameraStream*> live;
};

namespace {

// Forwards to the device's stream; leaves the registry when destroyed.
class TrackedStream final : public CameraStream {
public:
    // The registry arrives as a void pointer because Registry is private to TrackedCameras and
    // cannot be named here; `live` points into it.
    TrackedStream(std::unique_ptr<CameraStream> inner, std::shared_ptr<void> registry,
                  std::vector<CameraStream*>* live)
        : inner_(std::move(inner)), registry_(std::move(registry)), live_(live) {
        live_->push_back(inner_.get());
    }
    // Runs before the members are destroyed, so `inner_` still holds the pointer to look for and
    // `registry_` still keeps the list alive.
    ~TrackedStream() override { live_->erase(std::remove(live_->begin(), live_->end(), inner_.get()), live_->end()); }

    bool playing() const override { return inner_->playing(); }
    void play() override { inner_->play(); }
    void stop() override { inner_->stop(); }
    int width() const override { return inner_->width(); }
    int height() const override { return inner_->height(); }
    int rotationAngle() const override { return inner_->rotationAngle(); }
    bool verticallyMirrored() const override { return inner_->verticallyMirrored(); }
    const CameraFrame& frame() const override { return inner_->frame(); }
    int frameRate() const override { return inner_->frameRate(); }
    void update(double time) override { inner_->update(time); }

private:
    std::unique_ptr<CameraStream> inner_;
    std::shared_ptr<void> registry_;   // keeps `live_` alive as long as this stream
    std::vector<CameraStream*>* live_;
};

}  // namespace

TrackedCameras::TrackedCameras(std::unique_ptr<CameraDevices> inner)
    : inner_(std::move(inner)), registry_(std::make_shared<Registry>()) {}

TrackedCameras::~TrackedCameras() = default;

std::vector<CameraDeviceInfo> TrackedCameras::devices() const { return inner_->devices(); }

std::unique_ptr<CameraStream> TrackedCameras::open(int index, int width, int height, int fps) {
    auto stream = inner_->open(index, width, height, fps);
    if (!stream) return nullptr;
    return std::make_unique<TrackedStream>(std::move(stream), registry_, &registry_->live);
}

void TrackedCameras::update(double time) {
    auto live = registry_->live;   // a stream may be closed while another updates
    // A stream closed during the walk is no longer found, so its stale pointer is compared but not
    // followed. One opened during the walk is not in the copy and waits for the next call.
    for (auto* s : live)
        if (std::find(registry_->live.begin(), registry_->live.end(), s) != registry_->live.end()) s->update(time);
}

int TrackedCameras::openStreams() const { return static_cast<int>(registry_->live.size()); }

}  // namespace eng
