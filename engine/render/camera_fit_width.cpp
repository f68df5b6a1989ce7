/*
 * Derives the camera's orthographic size from a fixed width. awake() fits once, and update()
 * compares the viewport with the one last handled, so a new `width` alone takes effect only when
 * fit() is called.
 */
#include "engine/render/camera_fit_width.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

void CameraFitWidth::awake() { fit(); }

void CameraFitWidth::update() {
    const Camera* camera = gameObject().getComponent<Camera>();
    if (!camera) return;
    const Rect r = camera->pixelRect();
    if (r.width != fittedViewport_.x || r.height != fittedViewport_.y) fit();
}

bool CameraFitWidth::fit() {
    Camera* camera = gameObject().getComponent<Camera>();
    const Rect r = camera ? camera->pixelRect() : Rect{0, 0, 0, 0};
    // The negated comparisons also reject NaN.
    if (!camera || !(r.width > 0) || !(r.height > 0) || !(width > 0)) {
        if (!warned_)
            Log::error("CameraFitWidth on \"" + gameObject().name() +
                       "\": no camera, an empty viewport or no width; orthographic size left as it is");
        warned_ = true;
        // Remembered on failure too, so update() tries again only after the viewport changes.
        fittedViewport_ = Vec2(r.width, r.height);
        return false;
    }
    // Width 10 in a 1600 × 800 viewport has aspect 2 and gives size 2.5: 5 units high, 10 wide.
    camera->orthographicSize = width / (2 * (r.width / r.height));
    fittedViewport_ = Vec2(r.width, r.height);
    return true;
}

void CameraFitWidth::dump(Json& object) const { object["fitWidth"] = width; }

}  // namespace eng
