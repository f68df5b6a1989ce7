#pragma once
// The idle motion shared by the body and every garment: a slow sway about
// the feet and, on the chest, a breath. One loop of `length` seconds.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace cg {

struct IdleMotion {
    float length = 8.f;
    float swayDegrees = 1.2f;
    float breath = 0.008f;
    int keys = 33;

    static IdleMotion fromParams(const nlohmann::json& modelParams);
    float time(int k) const { return length * k / (keys - 1); }
    // Euler angles in degrees (x, z) of the sway at key k.
    glm::vec2 swayEuler(int k) const;
    glm::quat swayRotation(int k) const;
    // Where the point p of the body (rest pose) is at key k: the sway turns
    // her about her feet.
    glm::vec3 swayPosition(int k, const glm::vec3& p) const { return swayRotation(k) * p; }
    // Chest scale factor (x and z) at key k.
    float breathScale(int k) const;
};

// Whether a body part takes the breath as well as the sway.
bool breathes(const std::string& part);

// An object under the body that sits away from her feet (the bag holders):
// it turns with the sway and also moves with it.
struct SwayedPoint {
    std::string path;
    glm::vec3 position{0};
};

// The body's clip in the engine's clip format: name "Idle", looping, curves
// for every part path under the body object and for the points.
nlohmann::json bodyIdleClip(const IdleMotion& m, const std::vector<std::string>& paths,
                            const std::vector<SwayedPoint>& points = {});
// A garment's clip: the same sway on the garment's own object.
nlohmann::json garmentIdleClip(const IdleMotion& m);

}  // namespace cg
