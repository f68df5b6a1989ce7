#pragma once
// Keeps an orthographic camera's visible width at a fixed number of world
// units: sets the Camera on the same object to orthographicSize =
// width / (2 × viewport aspect), on awake (before any start() reads the
// size) and again whenever the viewport's pixel size changes (a resized
// screen). The visible height then follows the viewport's shape.
//
// Scene settings: see render_components_io.hpp.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class CameraFitWidth : public ComponentOf<CameraFitWidth> {
public:
    static constexpr const char* kTypeName = "CameraFitWidth";

    float width = 10;   // world units across the viewport

    void awake() override;
    void update() override;
    // Sets the camera's orthographic size now; false (logged once) when the
    // object has no camera or the viewport is empty.
    bool fit();

    void dump(Json& object) const override;

private:
    Vec2 fittedViewport_{0, 0};
    bool warned_ = false;
};

}  // namespace eng
