/*
 * Builds a small world from scene text and drives it one frame at a time, so that tests control
 * both input and time. SetUp registers the components, loads the scene and steps once; the helpers
 * then set pointer or touch state and step the world, which is when components see it. Objects are
 * looked up by name on each call and belong to the world, so pointers to them must not be used
 * after TearDown.
 */
#include "tests/game/view/view_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/economy/my_player.hpp"
#include "game/game.hpp"
#include "game/scroller/scroller_components.hpp"
#include "game/view/view_components.hpp"

namespace viewtest {

namespace {

// Tests repeat these numbers as expected values, such as field of view 18 and the pedestal at
// (-6.5, 26, 0), so a change here must be made there too.
const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 }, { "type": "Input" } ] },
  { "name": "Main Camera2", "position": [-6.5, 26, -10],
    "components": [ { "type": "Camera", "fieldOfView": 18 }, { "type": "RotateGirl", "thisCamera": "Main Camera2" } ] },
  { "name": "Postolje", "position": [-6.5, 26, 0], "children": [
    { "name": "DevojkaHolder", "components": [ { "type": "BoxCollider", "size": [1, 2, 1] } ] } ] },
  { "name": "holder kamere", "position": [-6.25, 26.9478, 5.88] },
  { "name": "HolderPozadine", "position": [1, 27.19028, 20] } ] })";

}  // namespace

void View::SetUp() {
    eng::Log::setEcho(std::getenv("VIEW_ECHO") != nullptr);
    Game::registerWithWorlds();
    world = std::make_unique<eng::World>(eng::WorldOptions{}, eng::Platform{});
    // Both setups come before the load, which resolves type names such as "RotateGirl" through the
    // world's componentTypes().
    setUpScroller(*world);
    setUpView(*world);
    ASSERT_FALSE(eng::loadSceneText(kScene, "view.json", world->scene(), world->componentTypes()).empty());
    frames(1);
}

void View::TearDown() {
    // The world goes first, then the static flag is cleared, since it outlives the world and would
    // carry over into the next test.
    world.reset();
    MyPlayer::isInPhotoMode = false;
    eng::Log::setEcho(true);
}

RotateGirl& View::view() { return *world->scene().find("Main Camera2")->getComponent<RotateGirl>(); }
eng::Camera& View::camera() { return *world->scene().find("Main Camera2")->getComponent<eng::Camera>(); }
eng::GameObject* View::object(const char* name) { return world->scene().find(name); }

void View::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->step(dt);
}

// Projected through the camera as it stands now, so a pixel kept from before a glide or zoom may
// no longer hit the model.
eng::Vec2 View::model() {
    const eng::Vec3 p = camera().worldToScreenPoint(object("DevojkaHolder")->position());
    return {p.x, p.y};
}

void View::press(eng::Vec2 at, float dt) {
    world->input().setPointer(at);
    world->input().pressButton(0);
    frames(1, dt);
}

// The frame carrying the release lasts dt, so release(at, 0.12f) right after a press means a hold
// of 0.12 s.
void View::release(eng::Vec2 at, float dt) {
    world->input().setPointer(at);
    world->input().releaseButton(0);
    frames(1, dt);
}

void View::touches(const std::vector<eng::Touch>& list, float dt) {
    // All touches are set before the single step, so a two-finger gesture arrives within one
    // frame.
    for (const auto& t : list) world->input().setTouch(t);
    frames(1, dt);
}

eng::Touch View::touch(int id, eng::TouchPhase phase, eng::Vec2 at, eng::Vec2 delta) {
    eng::Touch t;
    t.fingerId = id;
    t.phase = phase;
    t.position = at;
    t.deltaPosition = delta;
    return t;
}

}  // namespace viewtest
