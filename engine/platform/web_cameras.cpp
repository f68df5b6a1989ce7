// The browser's cameras: the page lists the video inputs before main()
// starts (app/web/page.js); a stream is getUserMedia into a hidden <video>, and
// each update copies its newest picture through a 2D canvas into the frame.
// No camera (or no permission) is the same as a desktop without one: no
// devices, or a stream that never shows a picture.
#include <emscripten.h>

#include "engine/core/log.hpp"
#include "engine/platform/camera_devices.hpp"

EM_JS(int, atelier_camera_count, (), { return (Module.atelierCameras || []).length; });
EM_JS(int, atelier_camera_front, (int i), { return Module.atelierCameras[i].front ? 1 : 0; });
EM_JS(char*, atelier_camera_name, (int i), { return stringToNewUTF8(Module.atelierCameras[i].name); });
EM_JS(int, atelier_camera_open, (int i, int w, int h, int fps), {
    const streams = Module.atelierStreams = Module.atelierStreams || [];
    const s = { video: document.createElement('video'), stream: null, last: -1, width: 0, height: 0 };
    s.video.muted = true; s.video.playsInline = true;
    const handle = streams.push(s) - 1;
    // Before the first permission the browser lists a camera with no id: any camera is asked for then.
    const id = Module.atelierCameras[i].id;
    s.want = { width: w, height: h, frameRate: fps };
    if (id) s.want.deviceId = { exact: id };
    s.listAgain = !id;
    return handle;
});
EM_JS(void, atelier_camera_play, (int handle), {
    const s = Module.atelierStreams[handle];
    if (s.stream) { s.video.play(); return; }
    navigator.mediaDevices.getUserMedia({ video: s.want, audio: false }).then(stream => {
        s.stream = stream; s.video.srcObject = stream; s.video.play();
        // Allowed now: the list gets the cameras' ids and names.
        if (s.listAgain && Module.atelierListCameras) Module.atelierListCameras(() => {});
        s.listAgain = false;
    }).catch(e => console.warn('camera: no picture (' + e.name + (e.message ? ': ' + e.message : '') + ')'));
});
EM_JS(void, atelier_camera_stop, (int handle), {
    const s = Module.atelierStreams[handle];
    if (s.stream) s.stream.getTracks().forEach(t => t.stop());
    s.stream = null; s.video.srcObject = null;
});
// 1 and the picture's size when a new picture is there to copy.
EM_JS(int, atelier_camera_poll, (int handle, int* w, int* h), {
    const s = Module.atelierStreams[handle];
    const v = s.video;
    if (!s.stream || v.readyState < 2 || !v.videoWidth || v.currentTime === s.last) return 0;
    s.last = v.currentTime;
    HEAP32[w >> 2] = v.videoWidth; HEAP32[h >> 2] = v.videoHeight;
    return 1;
});
EM_JS(void, atelier_camera_copy, (int handle, unsigned char* out, int w, int h), {
    const s = Module.atelierStreams[handle];
    if (!s.canvas) s.canvas = document.createElement('canvas');
    s.canvas.width = w; s.canvas.height = h;
    const g = s.canvas.getContext('2d', { willReadFrequently: true });
    g.drawImage(s.video, 0, 0, w, h);
    HEAPU8.set(g.getImageData(0, 0, w, h).data, out);
});

namespace eng {
namespace {

class BrowserStream final : public CameraStream {
public:
    BrowserStream(int handle, int width, int height, int fps) : handle_(handle), fps_(fps) {
        frame_.width = width;
        frame_.height = height;
    }
    ~BrowserStream() override { stop(); }
    bool playing() const override { return playing_; }
    void play() override {
        if (!playing_) atelier_camera_play(handle_);
        playing_ = true;
    }
    void stop() override {
        if (playing_) atelier_camera_stop(handle_);
        playing_ = false;
    }
    int width() const override { return frame_.width; }
    int height() const override { return frame_.height; }
    int rotationAngle() const override { return 0; }   // the browser turns the picture upright
    bool verticallyMirrored() const override { return false; }
    const CameraFrame& frame() const override { return frame_; }
    int frameRate() const override { return fps_; }
    void update(double) override {
        int w = 0, h = 0;
        if (!playing_ || !atelier_camera_poll(handle_, &w, &h)) return;
        frame_.width = w;
        frame_.height = h;
        frame_.rgba.resize(static_cast<size_t>(w) * h * 4);
        atelier_camera_copy(handle_, frame_.rgba.data(), w, h);
        ++frame_.serial;
    }

private:
    int handle_;
    int fps_;
    bool playing_ = false;
    CameraFrame frame_;
};

class BrowserCameras final : public CameraDevices {
public:
    std::vector<CameraDeviceInfo> devices() const override {
        std::vector<CameraDeviceInfo> out;
        const int n = atelier_camera_count();
        for (int i = 0; i < n; ++i) {
            char* name = atelier_camera_name(i);
            out.push_back({name, atelier_camera_front(i) != 0});
            free(name);
        }
        return out;
    }
    std::unique_ptr<CameraStream> open(int index, int width, int height, int fps) override {
        if (index < 0 || index >= atelier_camera_count()) {
            Log::warning("camera: there is no camera " + std::to_string(index));
            return nullptr;
        }
        if (width <= 0 || height <= 0) width = kDefaultWidth, height = kDefaultHeight;
        if (fps <= 0) fps = kDefaultFps;
        return std::make_unique<BrowserStream>(atelier_camera_open(index, width, height, fps), width, height, fps);
    }
};

}  // namespace

// In the browser build the machine's cameras are the browser's video inputs.
std::unique_ptr<CameraDevices> makeDeviceCameras() { return std::make_unique<BrowserCameras>(); }

}  // namespace eng
