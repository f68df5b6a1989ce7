/*
 * Copies the engine's input into static fields once per frame and answers button and key queries,
 * with one flag that shuts all of it off. The component drives refresh from awake and update,
 * while the queries go straight to the engine state whose address refresh kept.
 */
#include "game/input/input.hpp"

#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"

eng::Vec3 Input::acceleration{0.0f};
eng::Vec3 Input::mousePosition{0.0f};
bool Input::overRideNeeded = false;
int Input::touchCount = 0;
std::vector<eng::Touch> Input::touches;
bool Input::multiTouchEnabled = true;
eng::Orientation Input::deviceOrientation = eng::Orientation::LandscapeLeft;
int Input::c = 0;
const eng::InputState* Input::source_ = nullptr;

void Input::reset() {
    acceleration = eng::Vec3(0.0f);
    mousePosition = eng::Vec3(0.0f);
    overRideNeeded = false;
    touchCount = 0;
    touches.clear();
    multiTouchEnabled = true;
    deviceOrientation = eng::Orientation::LandscapeLeft;
    c = 0;
    source_ = nullptr;
}

// Keeps the address of the engine's input, which must stay valid until the next refresh or reset.
// Switching the gate changes the queries at once, but the pointer and touch copies follow only at
// the next refresh.
void Input::refresh(const eng::InputState& engine) {
    source_ = &engine;
    mousePosition = engine.mousePosition();
    deviceOrientation = engine.orientation();
    acceleration = engine.acceleration();
    if (!overRideNeeded) {
        touchCount = engine.touchCount();
        touches = engine.touches();
    } else {
        touchCount = 0;
        touches.clear();
        mousePosition = outsite;
    }
}

// The engine has no user-interface event dispatcher of its own to park, so
// switching the gate is the flag alone.
void Input::TurnOffUserInteraction() { overRideNeeded = true; }

void Input::TurnOnUserInteraction() { overRideNeeded = false; }

// A query made before the first refresh finds source_ null and answers false.
bool Input::GetMouseButton(int button) { return !overRideNeeded && source_ && source_->getMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return !overRideNeeded && source_ && source_->getMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return !overRideNeeded && source_ && source_->getMouseButtonUp(button); }
bool Input::GetKey(int key) { return !overRideNeeded && source_ && source_->getKey(key); }
bool Input::GetKeyDown(int key) { return !overRideNeeded && source_ && source_->getKeyDown(key); }

// With the gate off, each call that finds its key released adds one to c, and the fifth opens the
// gate. That call still returns false, so the release that opens the gate does not also trigger
// the caller's action. The count restarts at the next call made with the gate on.
bool Input::GetKeyUp(int key) {
    if (!overRideNeeded) {
        c = 0;
        return source_ && source_->getKeyUp(key);
    }
    if (source_ && source_->getKeyUp(key)) {
        ++c;
        if (c == 5) TurnOnUserInteraction();
    }
    return false;
}

void Input::awake() {
    multiTouchEnabled = true;
    refresh(eng::worldOf(*this).input());
}

void Input::update() { refresh(eng::worldOf(*this).input()); }
