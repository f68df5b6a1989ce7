// The live camera background in a small world with synthetic cameras: the
// thumbnail, starting and fitting the picture, mirroring by orientation,
// switching devices with one stream at a time, and stopping.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"
#include "game/photo/phone_camera.hpp"

namespace {

// Loads a small scene into a real world, calls the PhoneCamera component as the interface would,
// and steps frames to let it act. The cameras are synthetic and wrapped so that the tests can
// count the stream objects alive. Calls such as ResizeMaxThumb change visibility at once, while
// the stream, its texture and the fitted scale are checked after some frames. The tests therefore
// step the world between a call and those checks. The object names and positions in the scene text
// are relied on by the lookups and expected numbers below.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [-6.25, 26.9478, 40.3],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 2.25 }, { "type": "Input" } ] },
  { "name": "Main Camera2", "components": [ { "type": "Animation", "clips": [ { "name": "Kamera lebdi", "length": 8,
      "curves": [ { "property": "position.x", "keys": [[0, 0], [8, 0]] } ], "wrap": "loop" } ],
      "playAutomatically": true, "clip": "Kamera lebdi" } ] },
  { "name": "PhoneCamera holder", "position": [0, 0, 3.6], "scale": [1.45, 1.45, 1], "children": [
    { "name": "PhoneCamera", "components": [ { "type": "MeshRenderer", "mesh": "quad" }, { "type": "PhoneCamera" } ] } ] },
  { "name": "CameraPlay" },
  { "name": "Interfejs splash ekran_6" } ] })";

// Synthetic cameras that count the streams alive.
class CountingCameras final : public eng::CameraDevices {
public:
    // The count lives in shared memory because the streams, this object and the test fixture all
    // use it, and they need not be destroyed in a fixed order.
    explicit CountingCameras(int n) : inner_(eng::makeSyntheticCameras(n)), live_(std::make_shared<int>(0)) {}
    std::vector<eng::CameraDeviceInfo> devices() const override { return inner_->devices(); }
    using CameraDevices::open;
    std::unique_ptr<eng::CameraStream> open(int index, int width, int height, int fps) override {
        auto s = inner_->open(index, width, height, fps);
        // A failed open is neither counted nor recorded in lastFps.
        if (!s) return nullptr;
        lastFps = fps;
        return std::make_unique<Counted>(std::move(s), live_);
    }
    std::shared_ptr<int> live() const { return live_; }
    int lastFps = 0;

private:
    // Counts existence, not playback: a stream that was stopped but is still held keeps the count
    // up. A count of zero thus shows that the stream was released.
    class Counted final : public eng::CameraStream {
    public:
        Counted(std::unique_ptr<eng::CameraStream> s, std::shared_ptr<int> live) : s_(std::move(s)), live_(std::move(live)) { ++*live_; }
        ~Counted() override { --*live_; }
        bool playing() const override { return s_->playing(); }
        void play() override { s_->play(); }
        void stop() override { s_->stop(); }
        int width() const override { return s_->width(); }
        int height() const override { return s_->height(); }
        // Rotation and vertical mirroring are fixed, so the expected signs of the scale follow
        // from the orientation and the camera number alone.
        int rotationAngle() const override { return 0; }
        bool verticallyMirrored() const override { return false; }
        const eng::CameraFrame& frame() const override { return s_->frame(); }
        int frameRate() const override { return s_->frameRate(); }
        void update(double t) override { s_->update(t); }

    private:
        std::unique_ptr<eng::CameraStream> s_;
        std::shared_ptr<int> live_;
    };
    std::unique_ptr<eng::CameraDevices> inner_;
    std::shared_ptr<int> live_;
};

class PhoneCameraTest : public ::testing::Test {
protected:
    // Builds the world with the given number of cameras on a 1920 × 1080 screen and steps it once,
    // so the tests begin after the component's start. Registration comes first because the scene
    // text names the game's own PhoneCamera component.
    void open(int devices) {
        Game::registerWithWorlds();
        eng::Platform platform;
        auto cameras = std::make_unique<CountingCameras>(devices);
        // The raw pointer and the shared count are taken before ownership moves into the platform
        // and on to the world. The pointer is valid just as long as the world keeps the cameras;
        // the count can still be read afterwards.
        counting = cameras.get();
        live = cameras->live();
        platform.cameras = std::move(cameras);
        eng::WorldOptions options;
        options.screenWidth = 1920;
        options.screenHeight = 1080;
        world = std::make_unique<eng::World>(options, std::move(platform));
        ASSERT_FALSE(eng::loadSceneText(kScene, "camera.json", world->scene(), world->componentTypes()).empty());
        frames(1);
    }
    void TearDown() override { world.reset(); }
    void frames(int n) {
        // Steps are a sixtieth of a second, so the usual six frames cover 0.1 s, or three pictures
        // at 30 per second.
        for (int i = 0; i < n; ++i) world->step(1.0f / 60);
    }
    // By path from the root, so hidden objects are found too.
    eng::GameObject* object(const std::string& name) {
        return world->scene().findByPath(name == "PhoneCamera" ? "PhoneCamera holder/PhoneCamera" : name);
    }
    PhoneCamera& camera() { return *object("PhoneCamera")->getComponent<PhoneCamera>(); }
    // This is the local scale, so the holder's own scale of 1.45 is not part of the expected
    // values.
    eng::Vec3 quadScale() { return object("PhoneCamera")->localScale(); }

    std::unique_ptr<eng::World> world;
    CountingCameras* counting = nullptr;
    std::shared_ptr<int> live;
};

TEST_F(PhoneCameraTest, SceneStartHidesTheControlsAndPlacesTheQuad) {
    open(2);
    EXPECT_FALSE(object("PhoneCamera")->activeSelf());
    EXPECT_FALSE(object("CameraPlay")->activeSelf());
    EXPECT_FALSE(object("Interfejs splash ekran_6")->activeSelf());
    EXPECT_EQ(camera().red_brojKamere, 1);   // two devices: the second
    // The quad is placed from the main camera, not from its holder: -6.25 - 0.15 = -6.4 and
    // 26.9478 - 0.01 = 26.9378. The depth stays at the holder's 3.6.
    EXPECT_NEAR(object("PhoneCamera")->position().x, -6.4f, 1e-5);
    EXPECT_NEAR(object("PhoneCamera")->position().y, 26.9378f, 1e-4);
    EXPECT_NEAR(object("PhoneCamera")->position().z, 3.6f, 1e-5);
    EXPECT_NEAR(quadScale().x, 16.0f / 9 * 2.6f, 1e-4);
    EXPECT_NEAR(quadScale().y, 2.6f, 1e-6);
    // Starting the scene opens no stream; that waits until the background is turned on.
    EXPECT_EQ(*live, 0);
}

// With no device the index stays 0, the same as with one device, so the index alone does not tell
// whether a camera exists.
TEST_F(PhoneCameraTest, WithoutADeviceTheThumbnailNeverShows) {
    open(0);
    EXPECT_EQ(camera().red_brojKamere, 0);
    camera().ShowThumb();
    EXPECT_FALSE(object("CameraPlay")->activeSelf());
}

TEST_F(PhoneCameraTest, OneDeviceShowsTheThumbnailButNeverTheSwitch) {
    open(1);
    camera().ShowThumb();
    EXPECT_TRUE(object("CameraPlay")->activeSelf());
    camera().ResizeMaxThumb();
    // The frames give the stream time to start, so the switch is shown to stay hidden while the
    // picture is live, not just before it.
    frames(6);
    EXPECT_FALSE(object("Interfejs splash ekran_6")->activeSelf());
    EXPECT_EQ(camera().red_brojKamere, 0);
    EXPECT_EQ(camera().deviceName, "Synthetic camera 0");
}

TEST_F(PhoneCameraTest, TheLivePictureIsHalfTheScreenAndCoversIt) {
    open(2);
    camera().ResizeMaxThumb();
    EXPECT_TRUE(object("PhoneCamera")->activeSelf());
    EXPECT_TRUE(object("Interfejs splash ekran_6")->activeSelf());
    EXPECT_FALSE(object("Main Camera2")->getComponent<eng::Animation>()->isPlaying());
    frames(6);
    // Stops the test here if no picture arrived, as the lines below read through the pointer.
    ASSERT_NE(camera().KameraTex, nullptr);
    EXPECT_EQ(camera().KameraTex->width(), 960);
    EXPECT_EQ(camera().KameraTex->height(), 540);
    EXPECT_EQ(counting->lastFps, 30);
    EXPECT_EQ(camera().deviceName, "Synthetic camera 1");
    auto* renderer = object("PhoneCamera")->getComponent<eng::Renderer3D>();
    EXPECT_EQ(renderer->sharedMaterial(0)->mainTexture(), camera().KameraTex);
    // Landscape-left, camera 1: mirrored in y; 16:9 on 16:9 keeps the base size; z 20.
    EXPECT_NEAR(quadScale().x, 16.0f / 9 * 2.6f, 1e-4);
    EXPECT_NEAR(quadScale().y, -2.6f, 1e-5);
    EXPECT_FLOAT_EQ(quadScale().z, 20.0f);
    EXPECT_NEAR(object("PhoneCamera")->position().y, 26.9478f, 1e-4);   // level with the camera once live
    // A later picture reaches the texture.
    const auto version = camera().KameraTex->version();
    frames(1);
    EXPECT_GT(camera().KameraTex->version(), version);
}

// Camera 1 in landscape-right mirrors x instead of y. Portrait has no mirroring of its own, so the
// last landscape orientation and its factors stay in force instead of being reset.
TEST_F(PhoneCameraTest, TurningThePhoneFlipsTheMirroringAndPortraitChangesNothing) {
    open(2);
    camera().ResizeMaxThumb();
    frames(6);
    world->input().setOrientation(eng::Orientation::LandscapeRight);
    frames(2);
    EXPECT_EQ(camera().scaleFactorX, -1);
    EXPECT_EQ(camera().scaleFactorY, 1);
    EXPECT_LT(quadScale().x, 0);
    EXPECT_GT(quadScale().y, 0);
    world->input().setOrientation(eng::Orientation::Portrait);
    frames(2);
    EXPECT_EQ(camera().scaleFactorX, -1);
    EXPECT_EQ(camera().scaleFactorY, 1);
    EXPECT_EQ(camera().lastOrientation, eng::Orientation::LandscapeRight);
}

// With two devices the index goes 1, 0, 1, so switching wraps round. The count after each switch
// shows that the old stream was released and not left open beside the new one.
TEST_F(PhoneCameraTest, TwoSwitchesReturnToTheFirstCameraWithOneStream) {
    open(2);
    camera().ResizeMaxThumb();
    frames(6);
    camera().SwitchCamera();
    frames(6);
    EXPECT_EQ(camera().deviceName, "Synthetic camera 0");
    EXPECT_EQ(*live, 1);
    camera().SwitchCamera();
    frames(6);
    EXPECT_EQ(camera().red_brojKamere, 1);
    EXPECT_EQ(camera().deviceName, "Synthetic camera 1");
    EXPECT_EQ(*live, 1);
    EXPECT_TRUE(camera().stream()->playing());
}

TEST_F(PhoneCameraTest, TurningTheBackgroundOffStopsTheStreamAndHidesTheQuad) {
    open(2);
    camera().ShowThumb();
    camera().ResizeMaxThumb();
    frames(6);
    camera().ResizeMinThumb();
    frames(3);
    // The stream object is gone, not merely stopped, and the texture goes with it. The animation
    // that was halted for the live picture plays again, and the thumbnail stays until HideThumb is
    // called.
    EXPECT_EQ(*live, 0);
    EXPECT_EQ(camera().KameraTex, nullptr);
    EXPECT_FALSE(object("PhoneCamera")->activeSelf());
    EXPECT_FALSE(object("Interfejs splash ekran_6")->activeSelf());
    EXPECT_TRUE(object("Main Camera2")->getComponent<eng::Animation>()->isPlaying());
    EXPECT_TRUE(object("CameraPlay")->activeSelf());
    camera().HideThumb();
    EXPECT_FALSE(object("CameraPlay")->activeSelf());
    // Off: the fit does nothing.
    const eng::Vec3 before = quadScale();
    // With no live texture there is no picture size to fit to, so the scale must be left as it
    // was.
    camera().setBackgroundScale();
    EXPECT_EQ(quadScale(), before);
}

TEST_F(PhoneCameraTest, ASnapshotReplacesTheLivePictureWithAStill) {
    open(2);
    camera().ResizeMaxThumb();
    frames(6);
    camera().startTakeSnapshot();
    // The quad is hidden as soon as the snapshot is requested and shown again once the still is
    // ready, some frames later.
    EXPECT_FALSE(object("PhoneCamera")->getComponent<eng::Renderer3D>()->enabled());
    frames(4);
    ASSERT_NE(camera().snap, nullptr);
    EXPECT_EQ(camera().snap->width(), 960);
    // The stream is released after the picture is taken, so the still must own its pixels. It
    // keeps the live picture's width of 960 and takes its place on the quad's material.
    EXPECT_EQ(*live, 0);
    EXPECT_TRUE(object("PhoneCamera")->getComponent<eng::Renderer3D>()->enabled());
    EXPECT_EQ(object("PhoneCamera")->getComponent<eng::Renderer3D>()->sharedMaterial(0)->mainTexture(), camera().snap);
}

}  // namespace
