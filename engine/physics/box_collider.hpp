#pragma once
// A box-shaped collider: a box of `size` around `center`, both in the
// object's local space, so the box turns and scales with the object.
// Scene file settings: { "type": "BoxCollider", "center": [x, y, z],
// "size": [x, y, z], "enabled": true }.
// Dump: "collider": {enabled, center, size}.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class BoxCollider : public ComponentOf<BoxCollider> {
public:
    static constexpr const char* kTypeName = "BoxCollider";

    Vec3 center{0};
    Vec3 size{1};

    // The axis-aligned world box holding the turned box.
    void worldBounds(Vec3& min, Vec3& max) const;
    Vec3 worldCenter() const;
    // Distance along `ray` (direction of unit length) to where it enters the
    // box, if it does so within [0, maxDistance]. A ray starting inside the
    // box does not hit it.
    std::optional<float> intersect(const Ray& ray, float maxDistance) const;
    // The same with the object's worldToLocal() already at hand (many rays, one box).
    std::optional<float> intersect(const Ray& ray, float maxDistance, const Mat4& worldToLocal) const;

    void dump(Json& object) const override;
};

}  // namespace eng
