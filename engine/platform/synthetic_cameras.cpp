/*
 * Makes moving test pictures without hardware: a red and green gradient crossed by a white
 * vertical band whose place depends only on the time given to update(). play() paints a first
 * picture at once, update() repaints while the stream plays, and stop() leaves the last picture in
 * the frame. Each painting adds one to the frame's serial.
 */
#include "engine/platform/camera_devices.hpp"

#include <cmath>

namespace eng {
namespace {

constexpr int kBandWidth = 8;
constexpr double kBandSpeed = 60.0;   // pixels a second

class SyntheticStream final : public CameraStream {
public:
    SyntheticStream(int width, int height, int fps) : fps_(fps) {
        frame_.width = width;
        frame_.height = height;
    }
    bool playing() const override { return playing_; }
    void play() override {
        if (playing_) return;
        playing_ = true;
        paint();
    }
    void stop() override { playing_ = false; }
    int width() const override { return frame_.width; }
    int height() const override { return frame_.height; }
    int rotationAngle() const override { return 0; }
    bool verticallyMirrored() const override { return false; }
    const CameraFrame& frame() const override { return frame_; }
    int frameRate() const override { return fps_; }
    void update(double time) override {
        if (!playing_) return;
        time_ = time;
        paint();
    }

private:
    void paint() {
        const int w = frame_.width, h = frame_.height;
        // The position wraps at the picture's width: at 2 s the band has gone 120 pixels, so in a
        // picture 100 wide it starts at column 20. A negative time counts as 0.
        const int band = static_cast<int>(std::fmod(std::max(0.0, time_) * kBandSpeed, double(w)));
        frame_.rgba.resize(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &frame_.rgba[(size_t(y) * w + x) * 4];
                // Adding w keeps the remainder from going negative and carries the band round the
                // right edge: with w = 100 and band = 96, columns 96 to 99 and 0 to 3 are white.
                const bool inBand = ((x - band + w) % w) < kBandWidth;
                p[0] = inBand ? 255 : static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
                p[1] = inBand ? 255 : static_cast<uint8_t>((h - 1 - y) * 255 / std::max(1, h - 1));
                p[2] = inBand ? 255 : 64;
                p[3] = 255;
            }
        }
        ++frame_.serial;
    }

    CameraFrame frame_;
    int fps_;
    bool playing_ = false;
    double time_ = 0;
};

class SyntheticCameras final : public CameraDevices {
public:
    explicit SyntheticCameras(int count) {
        for (int i = 0; i < count; ++i)
            devices_.push_back({"Synthetic camera " + std::to_string(i), i == count - 1});
    }
    std::vector<CameraDeviceInfo> devices() const override { return devices_; }
    using CameraDevices::open;
    std::unique_ptr<CameraStream> open(int index, int width, int height, int fps) override {
        if (index < 0 || index >= static_cast<int>(devices_.size())) return nullptr;
        // One bad dimension replaces both, so 640 by 0 gives the default size, not a mix.
        if (width <= 0 || height <= 0) width = kDefaultWidth, height = kDefaultHeight;
        return std::make_unique<SyntheticStream>(width, height, fps > 0 ? fps : kDefaultFps);
    }

private:
    std::vector<CameraDeviceInfo> devices_;
};

}  // namespace

std::unique_ptr<CameraDevices> makeSyntheticCameras(int count) { return std::make_unique<SyntheticCameras>(count); }

}  // namespace eng
