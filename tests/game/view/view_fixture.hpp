#pragma once
// The model view in a real world: an orthographic main camera (72 pixels per
// world unit, centred on the world origin), "Main Camera2" with a perspective
// camera looking at the pedestal "Postolje" (-6.5, 26, 0) whose child
// "DevojkaHolder" is the model's hit box, the camera holder and the
// background holder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/input_state.hpp"
#include "engine/world/world.hpp"
#include "game/view/rotate_girl.hpp"

namespace viewtest {

class View : public ::testing::Test {
public:
    static eng::Touch touch(int id, eng::TouchPhase phase, eng::Vec2 at, eng::Vec2 delta = eng::Vec2(0));

protected:
    void SetUp() override;
    void TearDown() override;

    RotateGirl& view();
    eng::Camera& camera();   // thisCamera
    eng::GameObject* object(const char* name);
    void frames(int n, float dt = 1.0f / 60.0f);
    // The pixel of the model's hit box.
    eng::Vec2 model();
    // Pointer button 0 down / up at `at`, then one frame of `dt`.
    void press(eng::Vec2 at, float dt = 1.0f / 60.0f);
    void release(eng::Vec2 at, float dt = 1.0f / 60.0f);
    // One frame with these touches.
    void touches(const std::vector<eng::Touch>& list, float dt = 1.0f / 60.0f);
    // The pixel of a world point at depth 0 for the main camera.
    static eng::Vec2 pixelOf(float worldX, float worldY) { return {640 + 72 * worldX, 360 + 72 * worldY}; }

    std::unique_ptr<eng::World> world;
};

}  // namespace viewtest
