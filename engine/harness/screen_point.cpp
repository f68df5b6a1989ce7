#include "engine/harness/screen_point.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

const Camera* cameraForLayer(const Scene& scene, int layer) {
    const Camera* best = nullptr;
    scene.forEach<Camera>([&](Camera& c) {
        if (c.enabled() && c.drawsLayer(layer) && (!best || c.depth > best->depth)) best = &c;
    });
    return best;
}

bool hasCollider(const GameObject& object) { return object.getComponent<BoxCollider>() != nullptr; }

std::optional<Vec2> objectScreenPoint(const GameObject& object) {
    auto p = objectScreenPoint3(object);
    if (!p) return std::nullopt;
    return Vec2(p->x, p->y);
}

std::optional<Vec3> objectScreenPoint3(const GameObject& object) {
    const auto* collider = object.getComponent<BoxCollider>();
    if (!collider) return std::nullopt;
    const Camera* camera = cameraForLayer(object.scene(), object.layer());
    if (!camera) return std::nullopt;
    Vec3 min, max;
    collider->worldBounds(min, max);
    return camera->worldToScreenPoint((min + max) * 0.5f);
}

}  // namespace eng
