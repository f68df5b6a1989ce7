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

// Euler angles in degrees, applied as Z, then X, then Y (the usual game-engine order).
Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);

}  // namespace eng
