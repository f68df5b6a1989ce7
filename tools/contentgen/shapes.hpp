#pragma once
// Primitive surfaces on top of addSurface: tubes along a path, ellipsoids,
// rounded boxes and lathed profiles.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "tools/contentgen/mesh.hpp"

namespace cg {

struct Part {
    int slot = 0;
    int tag = 0;
};

// A tube along `path` (at least two points) with radius(t), t in [0, 1] along
// the path. Open paths get rounded ends when `roundEnds`; closed paths loop.
// `squash` scales the cross-section along the path's two normals.
void addTube(Mesh& m, const std::vector<vec3>& path, const std::function<float(float)>& radius, Part part,
             int sides = 12, bool closedPath = false, bool roundEnds = true, vec2 squash = vec2(1));

// An ellipsoid, optionally rotated; u around its local y axis, v up.
void addEllipsoid(Mesh& m, const vec3& centre, const vec3& radii, Part part, int nu = 24, int nv = 16,
                  const glm::mat3& rot = glm::mat3(1), float exponent = 2);

// A surface of revolution around the vertical axis through `centre`:
// profile points are (radius, height) from bottom to top.
void addLathe(Mesh& m, const vec3& centre, const std::vector<vec2>& profile, Part part, int nu = 32,
              int subdivide = 4, float squashZ = 1);

// Points along a smooth curve through `pts` (Catmull-Rom), `n` of them.
std::vector<vec3> smoothPath(const std::vector<vec3>& pts, int n, bool closed = false);

}  // namespace cg
