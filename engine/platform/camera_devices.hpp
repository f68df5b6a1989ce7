#pragma once
// Device cameras: list them, open one, read its latest frame (RGBA8).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct CameraDeviceInfo {
    std::string name;
    bool frontFacing = false;
};

struct CameraFrame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;   // rows top-down
    int64_t serial = 0;          // grows with every new frame
};

class CameraStream {
public:
    virtual ~CameraStream() = default;
    virtual bool playing() const = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int rotationAngle() const = 0;        // degrees the picture must turn to be upright
    virtual bool verticallyMirrored() const = 0;
    virtual const CameraFrame& frame() const = 0; // latest frame
    virtual int frameRate() const = 0;            // frames a second the device delivers
    // Fetches the newest picture while playing; the world calls it once per
    // frame with the game time. A synthetic stream paints its pattern for
    // `time` and frame().serial grows by one on every call while playing.
    virtual void update(double time) = 0;
};

class CameraDevices {
public:
    // The size and rate asked for when open() is given none (0 or less).
    static constexpr int kDefaultWidth = 640, kDefaultHeight = 480;
    static constexpr int kDefaultFps = 30;

    virtual ~CameraDevices() = default;
    virtual std::vector<CameraDeviceInfo> devices() const = 0;
    // Opens device `index` asking for a size and a frame rate (the device
    // may give the nearest it has: the stream's width() and height() say
    // what it gives); none if it cannot be opened.
    virtual std::unique_ptr<CameraStream> open(int index, int width, int height, int fps) = 0;
    std::unique_ptr<CameraStream> open(int index, int width, int height) {
        return open(index, width, height, kDefaultFps);
    }
};

// N synthetic cameras that paint a moving test pattern (harness "--cameras N"),
// named "Synthetic camera 0" … "Synthetic camera N-1"; the last one faces the
// front. A stream opened with a size of 0 or less is 640x480 (a rate of 0 or
// less: 30); its first frame is painted by play(). The pattern: red grows left to right, green bottom to
// top, blue is 64, and a white vertical band 8 pixels wide moves right by
// 60 pixels a second (wrapping); alpha is 255.
std::unique_ptr<CameraDevices> makeSyntheticCameras(int count);

// The machine's cameras (Video4Linux2 capture devices /dev/video*, named by
// their driver; none faces the front). open() asks the driver for the size
// and the frame rate (a driver without rate control keeps its own); pictures
// are read as YUYV, converted to RGBA, polled without waiting in update(); a
// device that offers no YUYV cannot be opened (logged). Stopping takes the
// device's buffers back; play() after stop() streams again.
std::unique_ptr<CameraDevices> makeDeviceCameras();

}  // namespace eng
