/*
 * Converts between Euler angles in degrees and quaternions. Both functions rely on the same order,
 * Y * X * Z, so a change to one needs the matching change in the other.
 */
#include "engine/core/math.hpp"

#include <cmath>

namespace eng {

Quat quatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;   // Z first, then X, then Y
}

Vec3 eulerFromQuat(const Quat& q) {
    // Inverse of quatFromEuler (Y * X * Z), angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine just past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near ±90, y and z turn about one axis: z becomes 0 and y takes both.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 d = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (d[i] < 0) d[i] += 360.0f;
        if (d[i] >= 360.0f) d[i] -= 360.0f;
    }
    return d;
}

}  // namespace eng
