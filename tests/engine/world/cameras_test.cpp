// Camera streams opened through the world get a new picture every frame.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/platform/camera_devices.hpp"
#include "engine/world/world.hpp"

namespace eng {
namespace {

TEST(WorldCameras, OpenStreamsAdvanceOncePerFrame) {
    Log::setEcho(false);
    Platform p;
    // Synthetic cameras give the test a known number of devices without real hardware.
    p.cameras = makeSyntheticCameras(2);
    World world(WorldOptions{}, std::move(p));
    ASSERT_EQ(world.cameras().devices().size(), 2u);
    auto stream = world.cameras().open(1, 64, 48);
    ASSERT_TRUE(stream);
    stream->play();
    // The serial counts pictures. Tests compare against this starting value, so it does not matter
    // what number a stream begins with.
    int64_t first = stream->frame().serial;
    for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
    EXPECT_EQ(stream->frame().serial, first + 3);
    stream->stop();
    // A stopped stream is still open, yet its serial must stand still.
    world.step(1.0f / 60);
    EXPECT_EQ(stream->frame().serial, first + 3);
    // The caller owns the stream and may destroy it at any time. The next step must no longer
    // touch it.
    stream.reset();
    world.step(1.0f / 60);   // a closed stream is off the list
    // A requested size of 0 × 0 falls back to a default, whose width is 640.
    auto late = world.cameras().open(0, 0, 0);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->width(), 640);
}

TEST(WorldCameras, AStreamMayOutliveItsWorld) {
    Log::setEcho(false);
    // Declared outside the inner block so that it is still alive after the world has been
    // destroyed.
    std::unique_ptr<CameraStream> stream;
    {
        World world(WorldOptions{}, Platform{});
        stream = world.cameras().open(0, 32, 32);
        ASSERT_TRUE(stream);
    }
    // Playing and then destroying the stream must work without reaching back into the world that
    // opened it.
    stream->play();
    EXPECT_TRUE(stream->playing());
    stream.reset();
}

}  // namespace
}  // namespace eng
