/*
 * Computes a box's world bounds and its ray hits from the object's transform. The bounds take the
 * corners out to world space, while the ray test brings the ray into local space, where the box is
 * aligned with the axes.
 */
#include "engine/physics/box_collider.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/game_object.hpp"

namespace eng {

void BoxCollider::worldBounds(Vec3& min, Vec3& max) const {
    const Mat4 m = gameObject().localToWorld();
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs: i = 5 (binary 101) gives +x, -y, +z. Corner 0
        // seeds both results, so the caller's initial values don't matter.
        const Vec3 corner = center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                          (i & 4) ? half.z : -half.z);
        const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        min = i == 0 ? w : glm::min(min, w);
        max = i == 0 ? w : glm::max(max, w);
    }
}

Vec3 BoxCollider::worldCenter() const { return gameObject().transformPoint(center); }

std::optional<float> BoxCollider::intersect(const Ray& ray, float maxDistance) const {
    return intersect(ray, maxDistance, gameObject().worldToLocal());
}

std::optional<float> BoxCollider::intersect(const Ray& ray, float maxDistance, const Mat4& toLocal) const {
    // In the box's local space the ray is still a line with the same
    // parameter: a local point at t is the world point at distance t.
    const Vec3 o = Vec3(toLocal * Vec4(ray.origin, 1.0f)) - center;
    // w = 0 keeps the translation out. Don't normalize this: on an object scaled by 2 a unit
    // direction becomes 0.5 long, which is what keeps t a world distance.
    const Vec3 d = Vec3(toLocal * Vec4(ray.direction, 0.0f));
    // A negative size would otherwise swap the faces and make the parallel test below reject every
    // point.
    const Vec3 half = glm::abs(size) * 0.5f;
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of faces, so it is between them for its whole length
        // or misses.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -half[a] || o[a] > half[a]) return std::nullopt;
            continue;
        }
        float t1 = (-half[a] - o[a]) / d[a];
        float t2 = (half[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // Narrows the interval in which the ray is inside all slabs so far. For size 2 around the
        // origin, a ray from z = -5 along +z gets 4 to 6 and enters at 4.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // From inside the box the entry lies behind the origin (-1 from the middle of that box), so
    // there is no hit.
    if (tmin < 0 || tmin > maxDistance) return std::nullopt;
    return tmin;
}

void BoxCollider::dump(Json& object) const {
    object["collider"] = Json{{"enabled", enabled()},
                              {"center", Json::array({center.x, center.y, center.z})},
                              {"size", Json::array({size.x, size.y, size.z})}};
}

}  // namespace eng
