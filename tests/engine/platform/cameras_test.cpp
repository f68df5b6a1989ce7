/*
 * Checks two sources of camera streams: synthetic ones, whose number is chosen by the caller, and
 * the devices of the machine. Both list their cameras and open one by its index in that list,
 * returning null for an index outside it. A synthetic stream paints nothing until play() is
 * called, then a new picture on the updates made here, until stop().
 */
#include "engine/platform/camera_devices.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SyntheticCameras, NamesAndTheFrontFacingLastOne) {
    auto cams = eng::makeSyntheticCameras(3);
    const auto list = cams->devices();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Synthetic camera 0");
    EXPECT_EQ(list[2].name, "Synthetic camera 2");
    EXPECT_FALSE(list[0].frontFacing);
    EXPECT_FALSE(list[1].frontFacing);
    EXPECT_TRUE(list[2].frontFacing);
    EXPECT_TRUE(eng::makeSyntheticCameras(0)->devices().empty());
    EXPECT_EQ(cams->open(3, 64, 48), nullptr);
    EXPECT_EQ(cams->open(-1, 64, 48), nullptr);
}

TEST(SyntheticCameras, StreamPaintsAMovingPatternWhilePlaying) {
    auto cams = eng::makeSyntheticCameras(1);
    auto s = cams->open(0, 64, 32);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 64);
    EXPECT_EQ(s->height(), 32);
    EXPECT_FALSE(s->playing());
    s->update(1.0);
    // A serial of 0 means no picture has been painted yet.
    EXPECT_EQ(s->frame().serial, 0);   // nothing until played
    s->play();
    ASSERT_TRUE(s->playing());
    // A copy, so that its pixels can still be compared after the stream has painted the next
    // picture. play() paints the first one itself, without waiting for an update.
    const eng::CameraFrame first = s->frame();
    EXPECT_EQ(first.serial, 1);
    EXPECT_EQ(first.width, 64);
    ASSERT_EQ(first.rgba.size(), 64u * 32u * 4u);
    // Alpha is opaque; red grows to the right away from the band.
    EXPECT_EQ(first.rgba[3], 255);
    // Byte offset of row 10, at 64 pixels of 4 bytes each. Adding 20 * 4 or 50 * 4 reaches the red
    // byte of that column.
    const size_t row = 10 * 64 * 4;
    EXPECT_LT(first.rgba[row + 20 * 4], first.rgba[row + 50 * 4]);

    s->update(0.5);
    EXPECT_EQ(s->frame().serial, 2);
    EXPECT_NE(s->frame().rgba, first.rgba);   // the band moved
    s->update(0.5);
    EXPECT_EQ(s->frame().serial, 3);
    s->stop();
    s->update(0.6);
    // Stopping keeps the last picture and its serial; the update no longer paints.
    EXPECT_EQ(s->frame().serial, 3);
}

// A width and height of 0 select 640 x 480.
TEST(SyntheticCameras, DefaultSizeWhenNoneIsAsked) {
    auto s = eng::makeSyntheticCameras(2)->open(1, 0, 0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width(), 640);
    EXPECT_EQ(s->height(), 480);
}

}  // namespace

namespace {

// Whatever cameras this machine has, indices past the list open nothing.
TEST(DeviceCameras, ListsCaptureDevicesAndRefusesBadIndices) {
    // The list may be empty or of any length, so only what holds on every machine is checked. Its
    // size is the first index past the end, which is 0 when there is no camera.
    auto cams = eng::makeDeviceCameras();
    const auto list = cams->devices();
    for (const auto& d : list) EXPECT_FALSE(d.name.empty());
    EXPECT_EQ(cams->open(static_cast<int>(list.size()), 640, 480), nullptr);
    EXPECT_EQ(cams->open(-1, 640, 480), nullptr);
}

}  // namespace
