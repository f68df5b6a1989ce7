#pragma once
// A simple vertical drag strip: once a drag has passed over a collider whose
// name begins with "Item", its object follows vertical pointer drags
// (0.002 world units per pixel) and glides on after release, the speed
// falling by 8 % a frame. A new press stops it until the pointer moves. No
// limits, no taps. Runs after all per-frame updates; pointer through the
// input gate; hits by the main camera's ray (no length limit, default layers).
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class SkrolujPredmete : public eng::ComponentOf<SkrolujPredmete> {
public:
    static constexpr const char* kTypeName = "SkrolujPredmete";
    static constexpr float kPixelsPerForce = 5;
    static constexpr float kStep = 0.01f;
    static constexpr float kDecay = 0.92f;

    float startY = 0;
    float force = 0;
    bool moved = false;
    bool clicked = false;
    int aap = 0;

    std::string RaycastFunction(const eng::Vec3& vector) const;
    void lateUpdate() override;
};
