// RotateGirl: waking, the frame step's choice, one-pointer turning, the
// double-tap rule, camera glides and settings.
#include "game/view/rotate_girl.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"

bool RotateGirl::isRotateDoll = false;

void RotateGirl::awake() {
    // Camera holder travel per unit of background travel; the default heights give 0.58713 /
    // 0.19135, about 3.07. It is worked out once, so the four heights must be set before waking,
    // and the two background heights must differ.
    koeficijentPomeraj = (kameraHolderOff - kameraHolderOn) / (pozadinaHolderOff - pozadinaHolderOn);
    eng::Scene& scene = gameObject().scene();
    go_doll = scene.find("Postolje");
    go_holder = scene.find("holder kamere");
    go_pozadine = scene.find("HolderPozadine");
    if (!go_doll || !go_holder || !go_pozadine)
        eng::Log::error("RotateGirl: missing \"Postolje\", \"holder kamere\" or \"HolderPozadine\"; "
                        "what needs them is skipped");
    if (!thisCamera) eng::Log::error("RotateGirl: no thisCamera; the model cannot be turned or zoomed");
    // These two positions are what RestartToStartValue goes back to, so they are taken before
    // anything moves the objects.
    if (go_holder) startPosition = go_holder->position();
    if (go_doll) startPositionDoll = go_doll->position();
}

void RotateGirl::lateUpdate() {
    if (Input::touchCount == 2 && MyPlayer::isInPhotoMode) {
        twoFingers();
        // A finger left down after the gesture must not go on turning the model; only a new press
        // on it starts a turn.
        isRotateDoll = false;
        return;
    }
    if (isDrag || isZoom) {
        // The frame that ends the gesture does nothing else, so the remaining finger is not read
        // as a pointer in it.
        isDrag = isZoom = false;
        lastTargetDrag = eng::Vec3(kNoDrag, kNoDrag, kNoDrag);
        return;
    }
    onePointer();
    // The wheel is not part of the input gate: read it only while the gate is on.
    if (MyPlayer::isInPhotoMode && !Input::overRideNeeded) {
        const float wheel = eng::worldOf(*this).input().mouseScrollDelta();
        if (wheel != 0) wheelZoom(wheel);
    } else {
        // A part of a notch left over from photo mode must not count when the wheel is next read.
        wheelNotches_ = 0;
    }
}

void RotateGirl::onePointer() {
    const float x = Input::mousePosition.x;
    if (Input::GetMouseButtonDown(0)) {
        if (RaycastFunction(Input::mousePosition) != kModelHitBox) return;
        isRotateDoll = true;
        // Both start at the press point, so the first held frame measures from there and not from
        // 0.
        pressed = end = x;
        startTimeTap = now();
        // While a second tap is awaited, startTimeDouble must keep the time of the first press;
        // startTimeTap has the latest one.
        if (!isDoubleTouch) startTimeDouble = now();
    } else if (Input::GetMouseButton(0)) {
        end = x;
        // Movement since the last frame only, as pressed is moved up to end right after. 20 pixels
        // at an aspect of 2 give speed 10 and a turn of about −5.3 degrees. No frame time enters,
        // so the turn follows the finger at any frame rate.
        speed = (end - pressed) / (thisCamera ? thisCamera->aspect() : 1.0f);
        pressed = end;
        if (isRotateDoll && go_doll) {
            const float degrees = speed * kTurnFactor * kTurnScale;
            go_doll->setLocalRotation(go_doll->localRotation() *
                                      eng::angleAxis(eng::radians(degrees), eng::Vec3(0, 0, 1)));
        }
    } else if (Input::GetMouseButtonUp(0)) {
        pressed = end = 0;
        isRotateDoll = false;
        doubleTapRule();
    }
}

// Runs on each release, also one whose press missed the model. Press at 10.00 s and release at
// 10.10 s: 100 ms, so a second tap is awaited. A release at 10.40 s is 400 ms after that first
// press and resets the view.
void RotateGirl::doubleTapRule() {
    if (isDoubleTouch) {
        isDoubleTouch = false;
        if (elapsedMs(startTimeDouble) < kDoubleTapWindowMs) {
            RestartToStartValue();
            return;
        }
        // A second release that comes too late opens a new pair, timed from the latest press on
        // the model. With presses at 10.0 s and 10.9 s and a release at 11.0 s, a further release
        // before 11.4 s resets the view.
        startTimeDouble = startTimeTap;
        isDoubleTouch = true;
        return;
    }
    if (elapsedMs(startTimeTap) > kDoubleTapFirstMs) return;
    isDoubleTouch = true;
}

double RotateGirl::now() const { return eng::worldOf(*this).time().time; }

int RotateGirl::elapsedMs(double since) const {
    // The small addition keeps a time that rounding left just under a whole millisecond from being
    // floored to the one before.
    const double ms = std::floor((now() - since) * 1000.0 + 1e-6);
    // The start value of −1e9 seconds gives about 1e12 ms, too much for an int; the cap keeps it
    // simply "very long ago".
    return ms > 2e9 ? 2000000000 : static_cast<int>(ms);
}

void RotateGirl::setTarget(const eng::Vec3& value) {
    target = value;
    // Two glides at once would both move the holder, so the old one is stopped first.
    stopSequence("Movement");
    startSequence("Movement", Movement(this, value));
}

void RotateGirl::RestartToStartValue() {
    // Only the camera holder glides back; the pedestal's position and the field of view jump at
    // once.
    setTarget(startPosition);
    if (go_doll) go_doll->setPosition(startPositionDoll);
    if (thisCamera) thisCamera->fieldOfView = kResetFieldOfView;
}

eng::Sequence RotateGirl::Movement(RotateGirl* self, eng::Vec3 target) {
    eng::GameObject* holder = self->go_holder;
    if (!holder) co_return;
    float r = kGlideStartRate;
    // Taken once, so the switch to the near phase stays put: for a glide of 10 units it comes when
    // 3 are left.
    const float D = eng::distance(holder->position(), target);
    for (;;) {
        const float d = eng::distance(holder->position(), target);
        // Each step covers a share of what is left, so the holder only draws nearer; without this
        // limit the glide could run on endlessly. It stops where it is and is not snapped to the
        // target.
        if (d <= kArrive) co_return;
        const float dt = eng::worldOf(*self).time().deltaTime;
        const eng::Vec3 from = holder->position();
        if (d > kGlideNearShare * D) {
            // The clamp keeps a long frame from carrying the holder past the target; at 1 it lands
            // on it.
            holder->setPosition(from + (target - from) * std::clamp(r * dt, 0.0f, 1.0f));
            // At dt 0.02 the rate grows by 1.06 a frame. Growth ends once r reaches smoothing,
            // which the last step may slightly exceed.
            if (self->smoothing > r) r = r * (1 + dt * kGlideRateGrowth);
        } else {
            holder->setPosition(from + (target - from) * std::clamp(self->smoothing * dt, 0.0f, 1.0f));
        }
        // Runs after each move, so the background keeps pace within the same frame.
        self->followBackground();
        co_await eng::endOfFrame();
    }
}

void RotateGirl::followBackground() {
    if (!go_pozadine || !go_holder) return;
    const eng::Vec3 p = go_pozadine->position();
    // With the default heights, a holder at 26.36067 is 0.58713 below its off height; divided by
    // the factor that is 0.19135, which puts the background at 26.99893.
    const float y = pozadinaHolderOff - (kameraHolderOff - go_holder->position().y) / koeficijentPomeraj;
    go_pozadine->setPosition(eng::Vec3(p.x, y, p.z));
}

std::string RotateGirl::RaycastFunction(const eng::Vec3& vector) const {
    // Without a camera there is no ray to cast, so a press cannot start a turn.
    if (!thisCamera) return "";
    auto hit = eng::worldOf(*this).physics().raycast(thisCamera->screenPointToRay(vector));
    return hit ? hit->object->name() : "";
}

eng::Json RotateGirl::dumpState() const {
    auto vec = [](const eng::Vec3& v) { return eng::Json::array({v.x, v.y, v.z}); };
    return eng::Json{{"isRotateDoll", isRotateDoll},
                     {"isDoubleTouch", isDoubleTouch},
                     {"isDrag", isDrag},
                     {"isZoom", isZoom},
                     {"speed", speed},
                     {"koeficijentPomeraj", koeficijentPomeraj},
                     {"target", vec(target)},
                     {"startPosition", vec(startPosition)},
                     {"startPositionDoll", vec(startPositionDoll)},
                     {"lastTargetDrag", vec(lastTargetDrag)},
                     {"fieldOfView", thisCamera ? thisCamera->fieldOfView : 0.0f},
                     {"moving", isSequenceRunning("Movement")}};
}

const eng::MethodTable* RotateGirl::methods() const {
    static const eng::MethodTable table =
        eng::MethodTable::of<RotateGirl>().add("RestartToStartValue", &RotateGirl::RestartToStartValue);
    return &table;
}

std::unique_ptr<eng::Component> RotateGirl::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto view = std::make_unique<RotateGirl>();
    RotateGirl* v = view.get();
    const eng::JsonFields f = eng::componentFields(settings, ctx);
    if (std::string path; f.read("thisCamera", path))
        ctx.resolve(path, [v](eng::GameObject* o) {
            v->thisCamera = o ? o->getComponent<eng::Camera>() : nullptr;
            if (o && !v->thisCamera) eng::Log::error("RotateGirl: thisCamera \"" + o->name() + "\" has no Camera");
        });
    f.read("speedZoom", v->speedZoom);
    f.read("kameraHolderOff", v->kameraHolderOff);
    f.read("kameraHolderOn", v->kameraHolderOn);
    f.read("pozadinaHolderOff", v->pozadinaHolderOff);
    f.read("pozadinaHolderOn", v->pozadinaHolderOn);
    f.read("smoothing", v->smoothing);
    return view;
}
