#pragma once
// The model view, on "Main Camera2": turning the pedestal with one finger,
// the double-tap reset, the photo-mode two-finger gestures (pinch zoom and
// pedestal drag) and the camera holder's glides to layer presets.
//
// Objects, found by name when the component wakes: the pedestal "Postolje"
// (go_doll), the camera holder "holder kamere" (go_holder) and the background
// holder "HolderPozadine" (go_pozadine); the model's hit box is the collider
// "DevojkaHolder". thisCamera is set in the scene.
//
// Per frame, after all updates, exactly one of:
//  A. two touches in photo mode: take the start positions while undecided,
//     then zoom, drag or classify the gesture when both fingers moved;
//     isRotateDoll cleared.
//  B. the gesture just ended: both flags cleared, no drag anchor.
//  C. one pointer: a press on the model starts a turn; holding turns the
//     pedestal about its local z by speed × −0.70710677 × 0.75 degrees
//     (speed = pointer x movement / camera aspect); every release runs the
//     double-tap rule (a press on the model released within 149 ms, then a
//     release less than 500 ms after that first press resets the view).
//     Desktop: in photo mode the mouse wheel zooms through the pinch's own
//     zoom step and bounds, one step per whole notch (up zooms in); parts of
//     a notch (touchpads) add up, and a notch counts as one 60 Hz frame of a
//     pinch whatever the frame rate, so it zooms the same at any speed.
// Tap times are game time (the engine's wall clock has whole seconds only),
// in whole milliseconds.
//
// Zoom bounds: the field of view changes only to values strictly between 10
// and 21, so a pinch never lands on either bound. Drag bands: the pedestal
// moves only where −7.3 < x < −5.7 and 25.8 < y < 26.3 (each axis alone).
//
// Target: writing starts the glide "Movement" (replacing a running one):
// rate 0.2 rising by ×(1 + 3 dt) a frame up to `smoothing` while farther than
// 0.3 of the start distance, then `smoothing`; lerp factor rate × dt; ends
// within 0.05 of the target. The background holder's y follows the camera
// holder's along the line through (kameraHolderOff, pozadinaHolderOff) and
// (kameraHolderOn, pozadinaHolderOn).
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/component.hpp"
#include "game/view/model_view.hpp"

namespace eng {
class Camera;
class LoadContext;
}

class RotateGirl : public eng::ComponentOf<RotateGirl>, public ModelView {
public:
    static constexpr const char* kTypeName = "RotateGirl";
    static constexpr const char* kModelHitBox = "DevojkaHolder";
    static constexpr float kTurnFactor = -0.70710677f;
    static constexpr float kTurnScale = 0.75f;
    static constexpr int kDoubleTapFirstMs = 149;    // first tap released within
    static constexpr int kDoubleTapWindowMs = 500;   // second release before
    static constexpr float kMinFieldOfView = 10;
    static constexpr float kMaxFieldOfView = 21;
    static constexpr float kResetFieldOfView = 18;
    static constexpr float kNoDrag = 1000;
    // The pedestal's drag bands, world x and y (strict).
    static constexpr float kDragMinX = -7.3f, kDragMaxX = -5.7f;
    static constexpr float kDragMinY = 25.8f, kDragMaxY = 26.3f;
    static constexpr float kFarApart = 500;   // pixels between two starting fingers: a zoom
    // The camera holder's glide.
    static constexpr float kGlideStartRate = 0.2f;
    static constexpr float kGlideRateGrowth = 3;
    static constexpr float kGlideNearShare = 0.3f;   // of the start distance: then at `smoothing`
    static constexpr float kArrive = 0.05f;
    static constexpr float kWheelNotchTime = 1.0f / 60.0f;
    static constexpr int kWheelMaxSteps = 10;   // per frame

    eng::Camera* thisCamera = nullptr;
    float pressed = 0;
    float end = 0;
    float speed = 0;
    eng::GameObject* go_doll = nullptr;
    eng::GameObject* go_holder = nullptr;
    eng::GameObject* go_pozadine = nullptr;
    static bool isRotateDoll;
    eng::Vec3 startPosition{0};
    eng::Vec3 startPositionDoll{0};
    bool isDoubleTouch = false;
    double startTimeTap = -1e9;      // game seconds
    double startTimeDouble = -1e9;
    float speedZoom = 1300;
    float touchDelta = 0;
    eng::Vec2 prevDist{0};
    eng::Vec2 curDist{0};
    float speedTouch0 = 0;
    float speedTouch1 = 0;
    eng::Vec2 startPosition0{0};
    eng::Vec2 startPosition1{0};
    bool isDrag = false;
    bool isZoom = false;
    float koeficijentPomeraj = 0;
    float kameraHolderOff = 26.9478f;
    float kameraHolderOn = 26.36067f;
    float pozadinaHolderOff = 27.19028f;
    float pozadinaHolderOn = 26.99893f;
    eng::Vec3 lastTargetDrag{kNoDrag, kNoDrag, kNoDrag};
    float smoothing = 0.5f;

    const eng::Vec3& Target() const { return target; }
    void setTarget(const eng::Vec3& value) override;
    void RestartToStartValue() override;
    std::string RaycastFunction(const eng::Vec3& vector) const;

    // One zoom step from two touches that moved, each sampled `dt0` / `dt1`
    // after its previous sample, in a frame of `frameTime` (also the wheel's).
    void zoomStep(const eng::Touch& t0, const eng::Touch& t1, float dt0, float dt1, float frameTime);
    void dragStep(const eng::Touch& t0, const eng::Touch& t1);
    void classify(const eng::Touch& t0, const eng::Touch& t1);
    // `notches` of the mouse wheel this frame (positive: zoom in), photo mode only.
    void wheelZoom(float notches);

    static eng::Sequence Movement(RotateGirl* self, eng::Vec3 target);
    // Whole milliseconds from `since` to this frame's time.
    int elapsedMs(double since) const;

    void awake() override;
    void lateUpdate() override;

    eng::Json dumpState() const;
    const eng::MethodTable* methods() const override;
    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);
    static void reset() { isRotateDoll = false; }

private:
    void twoFingers();
    void onePointer();
    void doubleTapRule();
    void followBackground();
    double now() const;

    eng::Vec3 target{0};
    float wheelNotches_ = 0;   // parts of a notch not zoomed yet
};
