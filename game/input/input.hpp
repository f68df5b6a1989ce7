#pragma once
// The input gate: every screen reads the pointer and the Back key through
// this static front instead of the engine, so that the native plug-in can
// switch all taps off (TurnOffUserInteraction) and on again.
//
// While the gate is off every button and key query answers false, the
// pointer is parked at `outsite` and the touch list is empty. Five Back-key
// releases seen by GetKeyUp while the gate is off switch it back on.
//
// The component carrying the gate refreshes the static state every frame
// before any other update (updateOrder is the lowest of the game).
#include <limits>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"
#include "engine/scene/component.hpp"

class Input : public eng::ComponentOf<Input> {
public:
    static constexpr const char* kTypeName = "Input";

    static inline const eng::Vec3 outsite{-55555.0f, 555555.0f, 55555.0f};

    // This frame's copy of the engine's input.
    static eng::Vec3 acceleration;
    static eng::Vec3 mousePosition;    // screen pixels; `outsite` while the gate is off
    static bool overRideNeeded;        // the gate is off
    static int touchCount;             // 0 while the gate is off
    static std::vector<eng::Touch> touches;   // empty while the gate is off
    static bool multiTouchEnabled;
    static eng::Orientation deviceOrientation;
    static int c;                      // Back-key releases seen while the gate is off

    // Copies this frame's state from the engine (the per-frame refresh).
    static void refresh(const eng::InputState& engine);
    static void TurnOffUserInteraction();
    static void TurnOnUserInteraction();

    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(int key);
    static bool GetKeyDown(int key);
    static bool GetKeyUp(int key);

    // Back to the start state; the world calls it when it is created.
    static void reset();

    void awake() override;
    void update() override;
    int updateOrder() const override { return std::numeric_limits<int>::min(); }

private:
    static const eng::InputState* source_;
};
