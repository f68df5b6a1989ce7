#pragma once
// What the dressing scene asks of the model view (RotateGirl on
// "Main Camera2"), found there by typed component lookup.
#include "engine/core/math.hpp"

class ModelView {
public:
    virtual ~ModelView() = default;
    // Back to the view the scene opens with (turn, zoom, camera holder).
    virtual void RestartToStartValue() = 0;
    // Glides the camera holder to `target` (a layer's camera preset).
    virtual void setTarget(const eng::Vec3& target) = 0;
};
