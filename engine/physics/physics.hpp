#pragma once
// Ray casts against the box colliders of one scene, and the layer names.
//
//   Ray r = camera->screenPointToRay(pointer);
//   if (auto hit = world.physics().raycast(r, 500, 1u << 8)) hit->object->name() …
//
// Only enabled colliders on objects active in the hierarchy take part, and
// only those whose object's layer has its bit set in `layerMask`. The hit
// is the nearest one within maxDistance (ties: the first in scene order).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

class BoxCollider;
class GameObject;
class Scene;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* object = nullptr;
    Vec3 point{0};
    float distance = 0;
};

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

    Physics() = default;
    explicit Physics(const Scene* scene) : scene_(scene) {}
    void setScene(const Scene* scene) { scene_ = scene; }

    // Nothing when there is no scene or no hit.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = 1e30f,
                                      uint32_t layerMask = kDefaultRaycastLayers) const;
    static std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float maxDistance,
                                             uint32_t layerMask);

    // The named layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
    // 4 "Water", 5 "UI". nameToLayer gives -1 and layerToName "" for others.
    static int nameToLayer(std::string_view name);
    static std::string layerToName(int layer);

private:
    const Scene* scene_ = nullptr;
};

// Adds the reader of "BoxCollider".
void registerPhysicsComponents(ComponentTypes& types);

}  // namespace eng
