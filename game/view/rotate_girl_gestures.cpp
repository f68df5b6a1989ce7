// RotateGirl: the photo-mode two-finger gestures (zoom, drag, their
// classification) and the desktop wheel zoom.
#include <algorithm>
#include <cmath>

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/scene/main_camera.hpp"
#include "game/view/rotate_girl.hpp"

namespace {

bool began(const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; }
bool moved(const eng::Touch& t) { return t.phase == eng::TouchPhase::Moved; }

// Clamps the way the engines of phones do: a NaN stays NaN (and is then never applied).
float clampKeepNaN(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

}  // namespace

void RotateGirl::twoFingers() {
    if (Input::touches.size() < 2) return;
    const eng::Touch& t0 = Input::touches[0];
    const eng::Touch& t1 = Input::touches[1];
    if (began(t0) || began(t1)) {
        if (isDrag || isZoom) return;
        startPosition0 = t0.position;
        startPosition1 = t1.position;
        return;
    }
    if (!moved(t0) || !moved(t1)) return;
    // Touches carry no time of their own here: both were sampled this frame.
    const float dt = eng::worldOf(*this).time().deltaTime;
    if (isZoom) zoomStep(t0, t1, dt, dt, dt);
    else if (isDrag) dragStep(t0, t1);
    else classify(t0, t1);
}

void RotateGirl::zoomStep(const eng::Touch& t0, const eng::Touch& t1, float dt0, float dt1, float frameTime) {
    if (!thisCamera) return;
    curDist = t0.position - t1.position;
    prevDist = (t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition);
    touchDelta = eng::length(curDist) - eng::length(prevDist);
    speedTouch0 = eng::length(t0.deltaPosition) / dt0;
    speedTouch1 = eng::length(t1.deltaPosition) / dt1;
    const float f = clampKeepNaN(
        thisCamera->fieldOfView - frameTime * (touchDelta / (speedTouch0 + speedTouch1)) * speedZoom, kMinFieldOfView,
        kMaxFieldOfView);
    if (kMinFieldOfView < f && f < kMaxFieldOfView) thisCamera->fieldOfView = f;
}

void RotateGirl::dragStep(const eng::Touch& t0, const eng::Touch& t1) {
    eng::Camera* main = findMainCamera(gameObject().scene());
    if (!main || !go_doll || !thisCamera) return;
    auto toWorld = [main](eng::Vec2 p) { return main->screenToWorldPoint(eng::Vec3(p.x, p.y, 0)); };
    const eng::Vec3 m = (toWorld(t0.position) + toWorld(t1.position)) * 0.5f;
    if (lastTargetDrag.x == kNoDrag)
        lastTargetDrag = (toWorld(t0.position - t0.deltaPosition) + toWorld(t1.position - t1.deltaPosition)) * 0.5f;
    const eng::Vec3 doll = go_doll->position();
    lastTargetDrag.z = doll.z;
    const eng::Vec3 t =
        doll + eng::Vec3(m.x - lastTargetDrag.x, m.y - lastTargetDrag.y, 0) * (thisCamera->fieldOfView / kMaxFieldOfView);
    const bool inX = kDragMinX < t.x && t.x < kDragMaxX;
    const bool inY = kDragMinY < t.y && t.y < kDragMaxY;
    if (inX && inY) go_doll->setPosition(eng::Vec3(t.x, t.y, t.z));
    else if (inX) go_doll->setPosition(eng::Vec3(t.x, doll.y, t.z));
    else if (inY) go_doll->setPosition(eng::Vec3(doll.x, t.y, t.z));
    lastTargetDrag = m;
}

void RotateGirl::classify(const eng::Touch& t0, const eng::Touch& t1) {
    const float D0 = eng::distance(startPosition0, startPosition1);
    const float Dc = eng::distance(t0.position, t1.position);
    const float s0 = eng::distance(startPosition0, t0.position);
    const float s1 = eng::distance(startPosition1, t1.position);
    if (D0 > kFarApart) {
        isZoom = true;
    } else if (s0 > 0.5f * D0 || s1 > 0.5f * D0) {
        if (0.6f * D0 < Dc && Dc < 1.4f * D0) isDrag = true;
        else isZoom = true;
    } else if (s0 > 0.25f * D0 || s1 > 0.25f * D0) {
        if (Dc < 0.7f * D0) isZoom = true;
    }
}

void RotateGirl::wheelZoom(float notches) {
    // Each whole notch is one 60 Hz frame of a symmetric spread (up) or pinch
    // (down) of two fingers about the screen centre, fed through the pinch's
    // zoom step; what is left of a notch waits for the next turn of the wheel.
    wheelNotches_ += notches;
    const float whole = std::trunc(wheelNotches_);
    wheelNotches_ -= whole;
    const int steps = std::min(kWheelMaxSteps, static_cast<int>(std::fabs(whole)));
    const float spread = whole > 0 ? 20.0f : -20.0f;
    const eng::Vec2 centre(eng::worldOf(*this).screenWidth() * 0.5f, eng::worldOf(*this).screenHeight() * 0.5f);
    for (int i = 0; i < steps; ++i) {
        eng::Touch t0, t1;
        t0.phase = t1.phase = eng::TouchPhase::Moved;
        t0.position = centre + eng::Vec2(100 + spread, 0);
        t1.position = centre - eng::Vec2(100 + spread, 0);
        t0.deltaPosition = eng::Vec2(spread, 0);
        t1.deltaPosition = eng::Vec2(-spread, 0);
        zoomStep(t0, t1, kWheelNotchTime, kWheelNotchTime, kWheelNotchTime);
    }
}
