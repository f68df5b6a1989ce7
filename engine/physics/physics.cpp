/*
 * Casts rays by testing the scene's box colliders one after another and keeping the nearest hit,
 * so the cost grows with their number. Layer names come from a small fixed table searched in both
 * directions.
 */
#include "engine/physics/physics.hpp"

#include <array>

#include "engine/physics/box_collider.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

constexpr std::array<std::pair<int, const char*>, 5> kLayerNames{
    {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}}};

}  // namespace

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
    if (!scene_) return std::nullopt;
    return raycast(*scene_, ray, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                           uint32_t layerMask) {
    std::optional<RaycastHit> best;
    scene.forEach<BoxCollider>([&](BoxCollider& c) {
        if (!c.enabled()) return;
        const int layer = c.gameObject().layer();
        // The range check comes first because shifting by a negative count is undefined. With mask
        // 1u << 8, only layer 8 leaves a set lowest bit.
        if (layer < 0 || layer > GameObject::kMaxLayer || !((layerMask >> layer) & 1u)) return;
        const std::optional<float> t = c.intersect(ray, maxDistance);
        // `>=` lets the earlier collider keep a tie.
        if (!t || (best && *t >= best->distance)) return;
        best = RaycastHit{&c, &c.gameObject(), ray.origin + ray.direction * *t, *t};
    });
    return best;
}

// The match is exact, including case: "UI" gives 5, "ui" gives -1.
int Physics::nameToLayer(std::string_view name) {
    for (const auto& [layer, n] : kLayerNames)
        if (name == n) return layer;
    return -1;
}

std::string Physics::layerToName(int layer) {
    for (const auto& [l, n] : kLayerNames)
        if (l == layer) return n;
    return {};
}

}  // namespace eng
