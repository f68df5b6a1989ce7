#pragma once
// The engine's math types. glm stays behind these names so the game never
// spells a third-party type.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;   // w, x, y, z in glm's constructor; dumps write x, y, z, w
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
};

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};   // unit length
};

// Vector helpers, so callers need not spell glm.
inline float length(const Vec2& v) { return glm::length(v); }
inline float length(const Vec3& v) { return glm::length(v); }
inline float distance(const Vec2& a, const Vec2& b) { return glm::distance(a, b); }
inline float distance(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }
inline float radians(float degrees) { return glm::radians(degrees); }
// The turn by `radians` about the unit vector `axis`.
inline Quat angleAxis(float radians, const Vec3& axis) { return glm::angleAxis(radians, axis); }

// Euler angles in degrees, applied as Z, then X, then Y (the usual game-engine order).
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);

}  // namespace eng
