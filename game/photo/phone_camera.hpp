#pragma once
// The live camera background, on the quad "PhoneCamera" (also the scene
// controller's `phoneCamera`). In photo mode the picture of a device camera
// stands behind the model: the quad follows the main camera, is scaled so
// the picture covers the screen without distortion (PhotoFit::coverFit) and
// mirrored for the device's landscape orientation and the camera in use.
//
// At scene start the quad, the switch button ("Interfejs splash ekran_6")
// and the thumbnail ("CameraPlay") hide. Photo mode shows the thumbnail
// (ShowThumb) when there is a device; the thumbnail turns the background on
// (ResizeMaxThumb: quad shown, StartCamera) and off (ResizeMinThumb:
// StopCamera). Only one stream exists at a time: every start first destroys
// the one before. The live texture `KameraTex` takes each new picture of the
// stream while the quad is shown; its height stays 0 until the stream has
// delivered a picture, and StartCamera waits for a height of 50.
#include <memory>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Camera;
class CameraStream;
class GameObject;
}

class PhoneCamera : public eng::ComponentOf<PhoneCamera> {
public:
    static constexpr const char* kTypeName = "PhoneCamera";
    static constexpr int kRequestedFps = 30;
    static constexpr int kLiveHeight = 50;           // a stream below it has no real picture yet
    static constexpr float kOffsetX = -0.15f;        // the quad's x beside the main camera
    static constexpr float kStartOffsetY = -0.01f;   // its y at scene start

    eng::TexturePtr KameraTex;   // the live picture; none while the camera is off
    std::string deviceName;
    eng::GameObject* background = nullptr;
    int red_brojKamere = 0;
    eng::Camera* bgCamera = nullptr;
    eng::GameObject* changeCamera = nullptr;
    eng::GameObject* cameraPlay = nullptr;
    float scaleFactorX = 1, scaleFactorY = 1, scaleFactorZ = 1;
    eng::Orientation lastOrientation = eng::Orientation::LandscapeLeft;
    eng::Vec3 startBackgroundScale{1, 1, 1};
    eng::TexturePtr snap;

    PhoneCamera();
    PhoneCamera(const PhoneCamera& other);
    ~PhoneCamera() override;

    void start() override;    // scene start
    void update() override;   // the newest picture and the orientation check
    void onDestroy() override;

    void SetScaleFactor(eng::Orientation deviceOrientation);
    void setBackgroundScale();
    void ShowThumb();
    void HideThumb();
    void ResizeMaxThumb();
    void ResizeMinThumb();
    void SwitchCamera();
    static eng::Sequence StartCamera(PhoneCamera* self);
    static eng::Sequence StopCamera(PhoneCamera* self);
    static eng::Sequence TakeSnapshot(PhoneCamera* self);
    void startTakeSnapshot();

    // The stream in use (none while the camera is off).
    eng::CameraStream* stream() const { return stream_.get(); }
    int deviceCount() const;

    const eng::MethodTable* methods() const override;
    eng::Json dumpState() const;

private:
    void setQuadTexture(const eng::TexturePtr& texture);
    eng::TexturePtr quadTexture() const;
    void setQuadRendererEnabled(bool on);
    void placeQuad(float offsetY);
    // Opens device red_brojKamere at the size asked; false (logged) when it cannot.
    bool openStream(int width, int height);
    void destroyStream();
    // Copies a picture the texture has not had yet.
    void pullFrame();
    void releaseUnused();
    static eng::Sequence waitForPicture(PhoneCamera* self);

    std::unique_ptr<eng::CameraStream> stream_;
    int64_t pulledSerial_ = -1;
};
