#pragma once
// The shutter's flash, on the scene object "Blic". Its animator's bool
// parameter "Start" is the flash flag: the shutter sets it (opaliBlic), the
// flash animation clears it when it has played (an event calling startBlic),
// and the capture waits while it is set (isBlicActive).
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
}

class Blic : public eng::ComponentOf<Blic> {
public:
    static constexpr const char* kTypeName = "Blic";
    static constexpr const char* kFlag = "Start";

    eng::Animator* animator = nullptr;   // taken when the object wakes

    void awake() override;
    void opaliBlic();
    void startBlic();
    bool isBlicActive() const;

    const eng::MethodTable* methods() const override;
};
