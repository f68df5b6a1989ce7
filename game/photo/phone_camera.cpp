// PhoneCamera: scene start, the per-frame step, mirroring, cover fit and the
// thumbnail controls. The stream sequences are in phone_camera_sequences.cpp.
#include "game/photo/phone_camera.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/photo/background_fit.hpp"
#include "game/scene/main_camera.hpp"

// Both are defined here because the header only forward-declares eng::CameraStream, and the
// unique_ptr holding it needs the complete type to destroy it.
PhoneCamera::PhoneCamera() = default;
PhoneCamera::~PhoneCamera() = default;

// A copy takes the settings, never the stream or its pictures.
PhoneCamera::PhoneCamera(const PhoneCamera& other)
    : ComponentOf(other),
      red_brojKamere(other.red_brojKamere),
      scaleFactorX(other.scaleFactorX),
      scaleFactorY(other.scaleFactorY),
      scaleFactorZ(other.scaleFactorZ),
      lastOrientation(other.lastOrientation) {}

int PhoneCamera::deviceCount() const { return static_cast<int>(eng::worldOf(*this).cameras().devices().size()); }

void PhoneCamera::start() {
    auto& scene = gameObject().scene();
    background = &gameObject();
    bgCamera = findMainCamera(scene);
    changeCamera = scene.find("Interfejs splash ekran_6");
    cameraPlay = scene.find("CameraPlay");
    if (!bgCamera) eng::Log::warning("PhoneCamera: no main camera to follow");
    if (changeCamera) changeCamera->setActive(false);
    if (cameraPlay) cameraPlay->setActive(false);
    gameObject().setActive(false);
    // With two or more devices the second is the first choice. The index must be set before
    // SetScaleFactor below, which picks the signs by it: LandscapeLeft gives (1, -1) for index 1
    // but (-1, -1) for index 0.
    if (deviceCount() >= 2) red_brojKamere = 1;
    placeQuad(kStartOffsetY);
    const eng::GameObject* parent = background->parent();
    const eng::World& w = eng::worldOf(*this);
    // setBackgroundScale fits from this stored value, not from the quad's current scale, so
    // repeated fits do not build on each other.
    startBackgroundScale = PhotoFit::baseScale(w.screenWidth(), w.screenHeight(), parent ? parent->localScale().z : 1.0f);
    background->setLocalScale(startBackgroundScale);
    // Before a stream has been opened there is no KameraTex, so this stores the mirroring factors
    // but leaves the quad at its unmirrored start scale.
    SetScaleFactor(lastOrientation);
}

// Keeps the quad's own z and takes only x and y from the camera. The position is set once per
// call, so a camera that moves afterwards is not followed until the next call.
void PhoneCamera::placeQuad(float offsetY) {
    if (!bgCamera || !background) return;
    const eng::Vec3 cam = bgCamera->gameObject().position();
    background->setPosition(eng::Vec3(cam.x + kOffsetX, cam.y + offsetY, background->position().z));
}

void PhoneCamera::update() {
    // Pulled before the orientation check, so that a refit in the same frame already uses the
    // newest picture's size.
    pullFrame();
    if (Input::deviceOrientation != lastOrientation) SetScaleFactor(Input::deviceOrientation);
}

void PhoneCamera::onDestroy() { destroyStream(); }

void PhoneCamera::pullFrame() {
    if (!stream_ || !KameraTex) return;
    const eng::CameraFrame& f = stream_->frame();
    // The serial tells a new picture from the one already copied, so a camera slower than the game
    // costs no copy on the frames in between.
    if (f.serial == pulledSerial_ || f.width <= 0 || f.height <= 0) return;
    // Four bytes a pixel: 640 × 480 needs 1,228,800. A buffer of another size is skipped without
    // noting its serial, so it is looked at again on the next update. The casts keep the product
    // from overflowing int.
    if (f.rgba.size() != size_t(f.width) * size_t(f.height) * 4) return;
    KameraTex->setPixels(f.width, f.height, f.rgba);
    pulledSerial_ = f.serial;
}

void PhoneCamera::SetScaleFactor(eng::Orientation deviceOrientation) {
    const auto factors = PhotoFit::mirroringFor(deviceOrientation, red_brojKamere);
    // Portrait and other orientations keep the last landscape mirroring. lastOrientation stays as
    // well, so update asks again each frame until the device is back in landscape.
    if (!factors) return;
    scaleFactorX = factors->x;
    scaleFactorY = factors->y;
    lastOrientation = deviceOrientation;
    setBackgroundScale();
}

void PhoneCamera::setBackgroundScale() {
    if (!KameraTex || !background) return;
    const eng::World& w = eng::worldOf(*this);
    // Until the first picture is copied the texture is 0 × 0 and coverFit returns just the
    // mirrored start, so the real fit needs another call once the size is known.
    const eng::Vec3 fitted = PhotoFit::coverFit(startBackgroundScale, {scaleFactorX, scaleFactorY}, KameraTex->width(),
                                                KameraTex->height(), w.screenWidth(), w.screenHeight());
    // The mirrored start scale first, as the fit starts from it (its z factor stays 1).
    background->setLocalScale(eng::Vec3(startBackgroundScale.x * scaleFactorX, startBackgroundScale.y * scaleFactorY,
                                        startBackgroundScale.z * scaleFactorZ));
    background->setLocalScale(fitted);
    placeQuad(0);
}

void PhoneCamera::ShowThumb() {
    if (deviceCount() >= 1 && cameraPlay) cameraPlay->setActive(true);
}

void PhoneCamera::HideThumb() {
    // StartCamera may still be waiting for a picture, so it is stopped before StopCamera begins.
    if (gameObject().activeSelf()) {
        stopSequence("StartCamera");
        startSequence("StopCamera", StopCamera(this));
    }
    if (cameraPlay) cameraPlay->setActive(false);
}

namespace {

eng::Animation* mainCamera2Animation(eng::Scene& scene) {
    eng::GameObject* camera2 = scene.find("Main Camera2");
    return camera2 ? camera2->getComponent<eng::Animation>() : nullptr;
}

}  // namespace

void PhoneCamera::ResizeMaxThumb() {
    gameObject().setActive(true);
    if (deviceCount() >= 2 && changeCamera) changeCamera->setActive(true);
    if (auto* hover = mainCamera2Animation(gameObject().scene())) hover->stop();
    startSequence("StartCamera", StartCamera(this));
}

void PhoneCamera::ResizeMinThumb() {
    // A hidden quad means the background is already off; a repeated call then leaves the
    // sequences, the switch button and the animation alone.
    if (!gameObject().activeSelf()) return;
    stopSequence("StartCamera");
    startSequence("StopCamera", StopCamera(this));
    if (deviceCount() >= 2 && changeCamera) changeCamera->setActive(false);
    if (auto* hover = mainCamera2Animation(gameObject().scene())) hover->play();
}

void PhoneCamera::SwitchCamera() {
    // Flips between 0 and 1 whatever the number of devices; openStream checks the index against
    // the device list.
    red_brojKamere = (red_brojKamere + 1) % 2;
    startSequence("StartCamera", StartCamera(this));
}

void PhoneCamera::startTakeSnapshot() { startSequence("TakeSnapshot", TakeSnapshot(this)); }

namespace {

eng::Renderer3D* quadRenderer(eng::GameObject& quad) { return quad.getComponent<eng::Renderer3D>(); }

}  // namespace

void PhoneCamera::setQuadTexture(const eng::TexturePtr& texture) {
    eng::Renderer3D* r = quadRenderer(gameObject());
    if (!r) return eng::Log::warning("PhoneCamera: \"" + gameObject().name() + "\" has no renderer for the picture");
    // The picture at its own colours; with none the quad is black.
    const eng::MaterialPtr m = r->material(0);
    m->setMainTexture(texture);
    m->setColor(texture ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1});
}

eng::TexturePtr PhoneCamera::quadTexture() const {
    eng::Renderer3D* r = quadRenderer(gameObject());
    return r && r->sharedMaterial(0) ? r->sharedMaterial(0)->mainTexture() : nullptr;
}

void PhoneCamera::setQuadRendererEnabled(bool on) {
    if (eng::Renderer3D* r = quadRenderer(gameObject())) r->setEnabled(on);
}

bool PhoneCamera::openStream(int width, int height) {
    // The old stream goes before the new one is opened, so a false return leaves no stream at all.
    destroyStream();
    const auto devices = eng::worldOf(*this).cameras().devices();
    if (red_brojKamere < 0 || red_brojKamere >= static_cast<int>(devices.size())) {
        eng::Log::warning("PhoneCamera: no camera device " + std::to_string(red_brojKamere) + "; the background stays empty");
        return false;
    }
    deviceName = devices[size_t(red_brojKamere)].name;
    stream_ = eng::worldOf(*this).cameras().open(red_brojKamere, width, height, kRequestedFps);
    if (!stream_) {
        eng::Log::warning("PhoneCamera: the camera \"" + deviceName + "\" could not be opened; the background stays empty");
        return false;
    }
    // Starting at 0 × 0 lets the height show whether this stream has delivered. With the serial
    // back at -1, its first picture is copied even if it has the same number as the last one from
    // the previous stream.
    KameraTex = std::make_shared<eng::Texture>("PhoneCamera:" + deviceName, 0, 0);
    pulledSerial_ = -1;
    stream_->play();
    return true;
}

// Does nothing without a stream, so callers need no check. KameraTex is left alone and keeps the
// last picture copied.
void PhoneCamera::destroyStream() {
    if (stream_ && stream_->playing()) stream_->stop();
    stream_.reset();
}

void PhoneCamera::releaseUnused() { eng::worldOf(*this).resources().unloadUnused(); }

const eng::MethodTable* PhoneCamera::methods() const {
    // Built on the first call and shared by all instances. "TakeSnapshot" leads to
    // startTakeSnapshot because TakeSnapshot itself is a static sequence that takes the object as
    // its argument.
    static const eng::MethodTable table = eng::MethodTable::of<PhoneCamera>()
        .add("ShowThumb", &PhoneCamera::ShowThumb)
        .add("HideThumb", &PhoneCamera::HideThumb)
        .add("ResizeMaxThumb", &PhoneCamera::ResizeMaxThumb)
        .add("ResizeMinThumb", &PhoneCamera::ResizeMinThumb)
        .add("SwitchCamera", &PhoneCamera::SwitchCamera)
        .add("setBackgroundScale", &PhoneCamera::setBackgroundScale)
        .add("TakeSnapshot", &PhoneCamera::startTakeSnapshot);
    return &table;
}

namespace {

const char* orientationName(eng::Orientation o) {
    switch (o) {
        case eng::Orientation::LandscapeLeft: return "landscape-left";
        case eng::Orientation::LandscapeRight: return "landscape-right";
        case eng::Orientation::Portrait: return "portrait";
        case eng::Orientation::PortraitUpsideDown: return "portrait-upside-down";
        default: return "unknown";
    }
}

}  // namespace

eng::Json PhoneCamera::dumpState() const {
    eng::Json out{{"red_brojKamere", red_brojKamere},
                  {"deviceName", deviceName},
                  {"scaleFactorX", scaleFactorX},
                  {"scaleFactorY", scaleFactorY},
                  {"scaleFactorZ", scaleFactorZ},
                  {"lastOrientation", orientationName(lastOrientation)},
                  {"startBackgroundScale", {startBackgroundScale.x, startBackgroundScale.y, startBackgroundScale.z}},
                  {"streaming", stream_ != nullptr && stream_->playing()},
                  {"KameraTex", nullptr},
                  {"snap", nullptr}};
    // A missing texture stays null in the dump; [0, 0] means a stream was opened but no picture
    // has been copied yet.
    if (KameraTex) out["KameraTex"] = {KameraTex->width(), KameraTex->height()};
    if (snap) out["snap"] = {snap->width(), snap->height()};
    return out;
}
