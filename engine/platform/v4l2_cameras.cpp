// Device cameras through Video4Linux2: capture devices under /dev/video*, read
// as YUYV through memory-mapped buffers, polled without waiting in update().
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/platform/camera_devices.hpp"

namespace eng {
namespace {

constexpr int kMaxDevices = 64;
// A request only: the driver may grant another number, and mapBuffers goes by what it granted.
constexpr unsigned kBufferCount = 4;

// Repeats a call that a signal interrupted; any other failure comes back as a negative result with
// errno still set for the caller's message.
int xioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ::ioctl(fd, request, arg);
    while (r < 0 && errno == EINTR);
    return r;
}

uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// One YUYV pair of pixels into two RGBA pixels (BT.601, studio range).
void yuyvPair(const uint8_t* s, uint8_t* d) {
    // Both pixels share one u and one v; only the luma bytes s[0] and s[2] differ. With u and v at
    // 128 the pair is grey: luma 16 gives 0 and luma 235 gives 255.
    const int u = s[1] - 128, v = s[3] - 128;
    for (int k = 0; k < 2; ++k) {
        const int c = (s[k * 2] - 16) * 298;
        // The factors are scaled by 256; adding 128 before the shift rounds to nearest. Luma above
        // 235 or strong colour leaves the byte range (luma 255 gives 278), hence the clamping.
        d[k * 4 + 0] = clampByte((c + 409 * v + 128) >> 8);
        d[k * 4 + 1] = clampByte((c - 100 * u - 208 * v + 128) >> 8);
        d[k * 4 + 2] = clampByte((c + 516 * u + 128) >> 8);
        d[k * 4 + 3] = 255;
    }
}

// start stays MAP_FAILED until mmap succeeds, which is how clean-up tells what to unmap. The
// struct frees nothing itself; a finished stream's destructor does.
struct Mapped {
    void* start = MAP_FAILED;
    size_t length = 0;
};

// Owns the descriptor and the mappings from construction on. Each buffer circles between driver
// and stream: queued empty, filled by the driver, taken out in update(), converted into frame_,
// then queued again.
class V4l2Stream final : public CameraStream {
public:
    V4l2Stream(int fd, int width, int height, size_t stride, int fps, std::vector<Mapped> buffers)
        : fd_(fd), stride_(stride), fps_(fps), buffers_(std::move(buffers)) {
        frame_.width = width;
        frame_.height = height;
    }
    // Streaming ends first, so the driver is no longer filling the buffers when they are unmapped
    // and the descriptor closed.
    ~V4l2Stream() override {
        stop();
        for (auto& b : buffers_)
            if (b.start != MAP_FAILED) ::munmap(b.start, b.length);
        ::close(fd_);
    }
    bool playing() const override { return playing_; }
    void play() override {
        if (playing_) return;
        // The driver needs empty buffers to fill, and stop() took them all back, so every start
        // queues the whole set again.
        for (unsigned i = 0; i < buffers_.size(); ++i) queue(i);
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd_, VIDIOC_STREAMON, &type) < 0) {
            Log::error(std::string("camera: cannot start streaming: ") + std::strerror(errno));
            return;
        }
        // Set only once streaming has started, so after a failed start update() does nothing and
        // play() can be tried again.
        playing_ = true;
    }
    void stop() override {
        if (!playing_) return;
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        xioctl(fd_, VIDIOC_STREAMOFF, &type);   // also takes every buffer back
        playing_ = false;
    }
    int width() const override { return frame_.width; }
    int height() const override { return frame_.height; }
    int rotationAngle() const override { return 0; }
    bool verticallyMirrored() const override { return false; }
    const CameraFrame& frame() const override { return frame_; }
    int frameRate() const override { return fps_; }
    void update(double) override {
        if (!playing_) return;
        // Take every frame that is ready and keep the newest.
        for (;;) {
            v4l2_buffer b{};
            b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            b.memory = V4L2_MEMORY_MMAP;
            if (xioctl(fd_, VIDIOC_DQBUF, &b) < 0) return;   // EAGAIN: nothing new
            // A picture shorter than its full rows is dropped and the previous one stays: 640 by
            // 480 with a stride of 1280 needs 614400 bytes. The index check keeps the lookup
            // inside buffers_.
            if (b.index < buffers_.size() && b.bytesused >= stride_ * size_t(frame_.height)) convert(buffers_[b.index]);
            // Goes back even when its picture was dropped; otherwise the driver would run out of
            // buffers and the pictures would stop. b still holds the index that the dequeue filled
            // in.
            xioctl(fd_, VIDIOC_QBUF, &b);
        }
    }

private:
    void queue(unsigned index) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = index;
        xioctl(fd_, VIDIOC_QBUF, &b);
    }
    void convert(const Mapped& m) {
        const int w = frame_.width, h = frame_.height;
        frame_.rgba.resize(size_t(w) * size_t(h) * 4);
        const auto* src = static_cast<const uint8_t*>(m.start);
        // Source rows are stride_ bytes apart, which may include padding, while the RGBA rows are
        // packed. x moves by two because four YUYV bytes describe two pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x + 1 < w; x += 2)
                yuyvPair(src + size_t(y) * stride_ + size_t(x) * 2, &frame_.rgba[(size_t(y) * w + x) * 4]);
        ++frame_.serial;
    }

    int fd_;
    size_t stride_;
    int fps_;
    std::vector<Mapped> buffers_;
    CameraFrame frame_;
    bool playing_ = false;
};

// Asks for `fps` frames a second; answers the rate the driver then reports
// (`fps` itself when the driver has no rate control).
int setFrameRate(int fd, int fps) {
    v4l2_streamparm parm{};
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Reading the current parameters first means that only the frame time is changed in what is
    // sent back.
    if (xioctl(fd, VIDIOC_G_PARM, &parm) < 0 || !(parm.parm.capture.capability & V4L2_CAP_TIMEPERFRAME)) return fps;
    parm.parm.capture.timeperframe.numerator = 1;
    parm.parm.capture.timeperframe.denominator = static_cast<uint32_t>(fps);
    if (xioctl(fd, VIDIOC_S_PARM, &parm) < 0 || parm.parm.capture.timeperframe.numerator == 0) return fps;
    // The driver may have changed the fraction, and it is seconds per frame, so the rate is its
    // inverse, rounded down: 1001/30000 gives 29.
    return static_cast<int>(parm.parm.capture.timeperframe.denominator / parm.parm.capture.timeperframe.numerator);
}

// Maps the driver's buffers; empty on failure.
std::vector<Mapped> mapBuffers(int fd) {
    v4l2_requestbuffers req{};
    req.count = kBufferCount;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    if (xioctl(fd, VIDIOC_REQBUFS, &req) < 0 || req.count == 0) return {};
    // REQBUFS wrote the granted number into req.count, so it can differ from kBufferCount.
    std::vector<Mapped> out(req.count);
    for (unsigned i = 0; i < req.count; ++i) {
        v4l2_buffer b{};
        b.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        b.memory = V4L2_MEMORY_MMAP;
        b.index = i;
        if (xioctl(fd, VIDIOC_QUERYBUF, &b) < 0) return {};
        out[i].length = b.length;
        // The offset is the driver's own key for this buffer, obtained from QUERYBUF. MAP_SHARED
        // makes what the driver captures visible here.
        out[i].start = ::mmap(nullptr, b.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, b.m.offset);
        if (out[i].start == MAP_FAILED) {
            for (auto& m : out)
                if (m.start != MAP_FAILED) ::munmap(m.start, m.length);
            return {};
        }
    }
    return out;
}

// Looks for devices once, in the constructor, and closes each again; open() reopens the chosen one
// by path. paths_ and infos_ are filled together, so an index from devices() fits both.
class V4l2Cameras final : public CameraDevices {
public:
    V4l2Cameras() {
        for (int i = 0; i < kMaxDevices; ++i) {
            const std::string path = "/dev/video" + std::to_string(i);
            const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
            // Numbers may have gaps, and a node may be missing or not permitted, so the scan goes
            // on to the next one.
            if (fd < 0) continue;
            v4l2_capability cap{};
            if (xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0) {
                // capabilities covers the whole physical device, device_caps just this node. One
                // camera can have several nodes, and those that do not capture video must stay out
                // of the list.
                const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
                if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING)) {
                    paths_.push_back(path);
                    infos_.push_back({reinterpret_cast<const char*>(cap.card), false});
                }
            }
            ::close(fd);
        }
    }
    std::vector<CameraDeviceInfo> devices() const override { return infos_; }
    using CameraDevices::open;
    std::unique_ptr<CameraStream> open(int index, int width, int height, int fps) override;

private:
    std::vector<std::string> paths_;
    std::vector<CameraDeviceInfo> infos_;
};

std::unique_ptr<CameraStream> V4l2Cameras::open(int index, int width, int height, int fps) {
    if (index < 0 || index >= static_cast<int>(paths_.size())) return nullptr;
    const std::string& path = paths_[size_t(index)];
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        Log::error("camera: cannot open " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = static_cast<uint32_t>(width > 0 ? width : kDefaultWidth);
    fmt.fmt.pix.height = static_cast<uint32_t>(height > 0 ? height : kDefaultHeight);
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    fmt.fmt.pix.field = V4L2_FIELD_NONE;
    // S_FMT can succeed and still put another size or pixel format into fmt, so the format is
    // checked afterwards and the size is read back from fmt below.
    const bool yuyv = xioctl(fd, VIDIOC_S_FMT, &fmt) == 0 && fmt.fmt.pix.pixelformat == V4L2_PIX_FMT_YUYV;
    const int rate = yuyv ? setFrameRate(fd, fps > 0 ? fps : kDefaultFps) : 0;   // before buffers are made
    std::vector<Mapped> buffers = yuyv ? mapBuffers(fd) : std::vector<Mapped>{};
    if (buffers.empty()) {
        Log::error("camera: " + path + (yuyv ? " gave no capture buffers" : " does not offer YUYV pictures"));
        ::close(fd);
        return nullptr;
    }
    // Takes the driver's row length, padding included, but at least two bytes a pixel: a width of
    // 640 gives 1280 or more.
    const size_t stride = std::max<size_t>(fmt.fmt.pix.bytesperline, size_t(fmt.fmt.pix.width) * 2);
    // From here the stream closes fd and unmaps the buffers. It gets the size the driver chose,
    // which may not be the one asked for.
    return std::make_unique<V4l2Stream>(fd, int(fmt.fmt.pix.width), int(fmt.fmt.pix.height), stride, rate,
                                        std::move(buffers));
}

}  // namespace

// The scan runs inside this call, so a camera plugged in later is listed only by a newly made
// object.
std::unique_ptr<CameraDevices> makeDeviceCameras() { return std::make_unique<V4l2Cameras>(); }

}  // namespace eng
