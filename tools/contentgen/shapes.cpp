/*
 * Builds tubes, ellipsoids and lathed solids by describing each as a function of (u, v) and
 * handing it to addSurface. In each shape u runs around and v along the rows. Tubes and lathes
 * work from stored points, so their row count must match the number of points for each sampled v
 * to land on one.
 */
#include "tools/contentgen/shapes.hpp"

#include <cmath>

#include "tools/contentgen/profile.hpp"

namespace cg {

// Catmull-Rom through the points. A closed path gives n samples without repeating the first; an
// open one needs n of at least 2 and includes both ends.
std::vector<vec3> smoothPath(const std::vector<vec3>& pts, int n, bool closed) {
    std::vector<vec3> out;
    const int k = int(pts.size());
    const int segs = closed ? k : k - 1;
    auto at = [&](int i) {
        if (closed) return pts[((i % k) + k) % k];
        return pts[glm::clamp(i, 0, k - 1)];
    };
    for (int j = 0; j < n; ++j) {
        const float f = closed ? float(j) / n * segs : float(j) / (n - 1) * segs;
        // The last open sample has f equal to segs and would start a segment that does not exist.
        // With 3 points and n = 5, f = 2 becomes i = 1, s = 1, which is exactly the last point.
        int i = std::min(int(f), segs - 1);
        const float s = f - i;
        const vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float s2 = s * s, s3 = s2 * s;
        out.push_back(0.5f * (2.f * p1 + (p2 - p0) * s + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * s2 +
                              (3.f * p1 - p0 - 3.f * p2 + p3) * s3));
    }
    return out;
}

void addTube(Mesh& m, const std::vector<vec3>& path, const std::function<float(float)>& radius, Part part,
             int sides, bool closedPath, bool roundEnds, vec2 squash) {
    const int n = int(path.size());
    // Parallel-transported frames along the path.
    std::vector<vec3> tang(n), nor(n), bin(n);
    for (int i = 0; i < n; ++i) {
        const vec3 a = closedPath ? path[(i - 1 + n) % n] : path[std::max(i - 1, 0)];
        const vec3 b = closedPath ? path[(i + 1) % n] : path[std::min(i + 1, n - 1)];
        tang[i] = glm::normalize(b - a);
    }
    // The starting axis must not be nearly parallel to the tangent, or the cross product would
    // have almost no length to normalise.
    vec3 ref = std::abs(tang[0].y) < 0.9f ? vec3(0, 1, 0) : vec3(0, 0, 1);
    nor[0] = glm::normalize(glm::cross(ref, tang[0]));
    for (int i = 1; i < n; ++i) {
        // Removing the part of the previous normal along the new tangent carries the frame on
        // without twisting the tube; if almost nothing remains, the previous normal is reused.
        const vec3 b = nor[i - 1] - tang[i] * glm::dot(nor[i - 1], tang[i]);
        nor[i] = glm::length(b) > 1e-6f ? glm::normalize(b) : nor[i - 1];
    }
    for (int i = 0; i < n; ++i) bin[i] = glm::cross(tang[i], nor[i]);
    const int rows = closedPath ? n : n - 1;
    Surface s;
    s.nu = sides;
    s.nv = rows;
    s.slot = part.slot;
    const int tag = part.tag;
    s.tag = [tag](float, float) { return tag; };
    addSurface(m, s, [&](float u, float v) {
        // Turns v back into a path index. On a closed path of 40 points v = 1 gives 40 % 40 = 0,
        // so the last row meets the first.
        const int i = closedPath ? int(std::lround(v * n)) % n : int(std::lround(v * (n - 1)));
        float r = radius(closedPath ? v : float(i) / (n - 1));
        if (roundEnds && !closedPath) {
            const float t = float(i) / (n - 1);
            // The end rings shrink to a point. With n = 10 the cap spans 0.15, so the second ring,
            // at t = 0.11, already has about 0.97 of the radius.
            r *= capShape(t, 1.5f / n, 1.5f / n);
        }
        const float a = u * 2 * kPi;
        return path[i] + nor[i] * (r * squash.x * std::cos(a)) + bin[i] * (r * squash.y * std::sin(a));
    });
}

void addEllipsoid(Mesh& m, const vec3& centre, const vec3& radii, Part part, int nu, int nv,
                  const glm::mat3& rot, float exponent) {
    Surface s;
    s.nu = nu;
    s.nv = nv;
    s.slot = part.slot;
    const int tag = part.tag;
    s.tag = [tag](float, float) { return tag; };
    const float e = 2.f / exponent;
    // The power is taken of the absolute value and the sign restored, since a negative base with a
    // fractional exponent gives NaN. Exponent 2 leaves a plain ellipsoid; 4 takes square roots,
    // lifting 0.71 to 0.84 and making the shape boxier.
    auto spow = [e](float x) { return std::copysign(std::pow(std::abs(x), e), x); };
    addSurface(m, s, [&](float u, float v) {
        const float th = u * 2 * kPi, ph = v * kPi;
        const vec3 p(radii.x * spow(std::sin(ph)) * spow(std::cos(th)), -radii.y * spow(std::cos(ph)),
                     radii.z * spow(std::sin(ph)) * spow(std::sin(th)));
        return centre + rot * p;
    });
}

void addLathe(Mesh& m, const vec3& centre, const std::vector<vec2>& profile, Part part, int nu, int subdivide,
              float squashZ) {
    std::vector<vec3> p3;
    for (const auto& p : profile) p3.emplace_back(p.x, p.y, 0);
    // This sample count puts every subdivide-th sample exactly on a profile point. The profile
    // holds (radius, height) pairs and needs at least two.
    const std::vector<vec3> pts = smoothPath(p3, int(profile.size() - 1) * subdivide + 1);
    Surface s;
    s.nu = nu;
    s.nv = int(pts.size()) - 1;
    s.slot = part.slot;
    const int tag = part.tag;
    s.tag = [tag](float, float) { return tag; };
    addSurface(m, s, [&](float u, float v) {
        const vec3& q = pts[size_t(std::lround(v * (pts.size() - 1)))];
        const float th = u * 2 * kPi;
        return centre + vec3(q.x * std::cos(th), q.y, q.x * squashZ * std::sin(th));
    });
}

}  // namespace cg
