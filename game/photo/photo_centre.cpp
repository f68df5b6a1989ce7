#include "game/photo/photo_centre.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/scene.hpp"

namespace PhotoCapture {
namespace {

constexpr float kCentreRightOfModel = 0.15f;
constexpr float kHeadRoom = 0.04f;   // of the square's side, above her head

// Grows [min, max] by the world bounds of every shown renderer at or under `o`.
void addShownBounds(const eng::GameObject& o, eng::Vec3& min, eng::Vec3& max, bool& any) {
    if (!o.activeInHierarchy()) return;
    for (const eng::Renderer3D* r : o.getComponents<eng::Renderer3D>()) {
        if (!r->enabled()) continue;
        eng::Vec3 lo, hi;
        r->worldBounds(lo, hi);
        min = any ? glm::min(min, lo) : lo;
        max = any ? glm::max(max, hi) : hi;
        any = true;
    }
    for (int k = 0; k < o.childCount(); ++k) addShownBounds(*o.child(k), min, max, any);
}

// The camera that draws `layer` on top (the highest depth), or nullptr.
const eng::Camera* cameraDrawing(const eng::Scene& scene, int layer) {
    const eng::Camera* best = nullptr;
    scene.forEach<eng::Camera>([&](const eng::Camera& c) {
        if (c.enabled() && c.drawsLayer(layer) && (!best || c.depth > best->depth)) best = &c;
    });
    return best;
}

}  // namespace

Centre photoCentre(const eng::Scene& scene, const eng::Camera* camera, int screenWidth, int screenHeight) {
    Centre c;
    c.point = {static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2};
    const eng::GameObject* pedestal = scene.find("Postolje");
    const eng::GameObject* model = pedestal && pedestal->childCount() > 0 ? pedestal->child(0) : nullptr;
    if (!model || !camera) return c;
    c.found = true;
    c.point.x = camera->worldToScreenPoint(model->position() + eng::Vec3(kCentreRightOfModel, 0, 0)).x;
    // The height is read through the camera that draws her, which on a tall
    // screen frames her differently from the main camera.
    const eng::Camera* drawing = cameraDrawing(scene, model->layer());
    eng::Vec3 min{0}, max{0};
    bool any = false;
    addShownBounds(*model, min, max, any);
    if (!any || !drawing) return c;
    // Her middle; when she stands taller on screen than the square, the
    // square hangs from just above her head instead, so it never cuts it off.
    const eng::Vec3 mid = (min + max) * 0.5f;
    const float top = drawing->worldToScreenPoint({mid.x, max.y, mid.z}).y;
    const float bottom = drawing->worldToScreenPoint({mid.x, min.y, mid.z}).y;
    const float side = static_cast<float>(std::min(screenWidth, screenHeight));
    c.point.y = top - bottom <= side ? (top + bottom) / 2 : top + side * kHeadRoom - side / 2;
    return c;
}

}  // namespace PhotoCapture
