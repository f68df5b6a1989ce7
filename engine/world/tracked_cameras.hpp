#pragma once
// The world's camera devices: the platform's, with every stream opened
// through them kept on a list so the world can fetch their newest pictures
// once per frame (CameraStream::update with the game time). A stream leaves
// the list when it is destroyed, even after the world is gone.
#include <memory>
#include <vector>

#include "engine/platform/camera_devices.hpp"

namespace eng {

class TrackedCameras final : public CameraDevices {
public:
    explicit TrackedCameras(std::unique_ptr<CameraDevices> inner);
    ~TrackedCameras() override;

    std::vector<CameraDeviceInfo> devices() const override;
    using CameraDevices::open;
    std::unique_ptr<CameraStream> open(int index, int width, int height, int fps) override;

    // update(time) of every open stream.
    void update(double time);
    int openStreams() const;

private:
    struct Registry;
    std::unique_ptr<CameraDevices> inner_;
    std::shared_ptr<Registry> registry_;
};

}  // namespace eng
