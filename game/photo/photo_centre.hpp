#pragma once
// Where a photo of the model is centred on screen.
#include "engine/core/math.hpp"

namespace eng {
class Camera;
class Scene;
}

namespace PhotoCapture {

// Screen point (pixels, origin bottom-left) a photo is centred on. x: the
// model object's position 0.15 to its right, projected by `camera`. y,
// through the camera that draws her layer: the middle of everything of her
// that is drawn (whatever is worn), or, when she stands taller on screen
// than the photo's square (the shorter screen side), the middle of a square
// hanging from just above her head. The model is the first child of
// "Postolje". Without a model or camera `found` is false and the point is
// the screen's middle.
struct Centre {
    eng::Vec2 point;
    bool found = false;
};
Centre photoCentre(const eng::Scene& scene, const eng::Camera* camera, int screenWidth, int screenHeight);

}  // namespace PhotoCapture
