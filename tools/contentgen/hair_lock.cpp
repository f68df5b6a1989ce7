/*
 * Sweeps a flattened ellipse along a path. A first pass gives each path point a frame and its
 * distance from the root; the surface callback then looks both up by row and sizes the ellipse
 * with lockWidth.
 */
#include "tools/contentgen/hair_lock.hpp"

#include <cmath>

#include "tools/contentgen/profile.hpp"

namespace cg {

namespace {

vec3 awayFrom(const vec3& p, const vec3& centre) {
    const vec3 c = p.y >= centre.y ? centre : vec3(centre.x, p.y, centre.z);
    const vec3 d = p - c;
    return glm::length(d) > 1e-6f ? d : vec3(0, 1, 0);
}

}  // namespace

// tipFrom must stay below 1. With tipFrom 0.65, t = 0.825 gives k = 0.5 and about 0.55 of the full
// width.
float lockWidth(const LockShape& s, float t) {
    const float root = 0.45f + 0.55f * smooth01(0.f, s.rootTaper, t);
    const float k = glm::clamp((t - s.tipFrom) / (1 - s.tipFrom), 0.f, 1.f);
    // Narrows slowly at first, then to a point: the soft end of a lock.
    const float tip = std::pow(1 - k, 0.75f) * (1 - 0.3f * k * k);
    return s.width * root * tip;
}

void addLock(Mesh& m, const std::vector<vec3>& path, const LockShape& s, const vec3& centre) {
    const int n = int(path.size());
    if (n < 2) return;
    std::vector<vec3> side(n), out(n);
    std::vector<float> along(n, 0.f);
    for (int i = 0; i < n; ++i) {
        // The direction runs between both neighbours, or along the one segment at an end; the two
        // points must differ.
        const vec3 t = glm::normalize(path[std::min(i + 1, n - 1)] - path[std::max(i - 1, 0)]);
        vec3 o = awayFrom(path[i], centre);
        // Only the part across the path is kept, so the section stands square to it.
        o -= t * glm::dot(o, t);
        if (glm::length(o) < 1e-6f) o = glm::cross(t, vec3(1, 0, 0));
        out[i] = glm::normalize(o);
        side[i] = glm::normalize(glm::cross(t, out[i]));
        if (i > 0) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    }
    const float length = std::max(along[n - 1], 1e-6f);
    Surface sf;
    sf.nu = s.sides;
    sf.nv = n - 1;
    sf.uv = [&](float u, float v) {
        // The surface has one row per path point, so v rounds back to that point's index.
        const int i = int(std::lround(v * (n - 1)));
        return vec2(s.uvOffset + u * 0.35f, along[i] * 3.f);
    };
    addSurface(m, sf, [&](float u, float v) {
        const int i = int(std::lround(v * (n - 1)));
        const float t = along[i] / length;
        const float w = lockWidth(s, t);
        // The thickness thins with the width but never to nothing before the tip.
        const float h = s.thickness * std::max(w / s.width, i == n - 1 ? 0.f : 0.25f);
        const float a = u * 2 * kPi;
        return path[i] + side[i] * (w * std::cos(a)) + out[i] * (h * std::sin(a));
    });
}

}  // namespace cg
