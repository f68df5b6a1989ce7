/*
 * Builds test meshes by sweeping rows of vertices around the y axis, then joining neighbouring
 * rows with triangles. Both builders push positions, normals and uvs row by row from the top, and
 * grid() relies on that order for its indices. The last vertex of a row repeats the first one's
 * position with u = 1, so that a texture can wrap without a smeared seam.
 */
#include "shapes.hpp"

#include <cmath>

namespace gltest {

namespace {

constexpr float kPi = 3.14159265f;

// Expects (rows + 1) * (cols + 1) vertices to be in the mesh already, since the bounds are
// computed from them.
void grid(eng::Mesh& m, int rows, int cols) {
    std::vector<uint32_t> idx;
    const auto stride = static_cast<uint32_t>(cols + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
        for (uint32_t c = 0; c < static_cast<uint32_t>(cols); ++c) {
            // With cols = 2 the stride is 3, so cell r = 1, c = 0 has corners 3, 4, 6 and 7 and
            // gives triangles 3, 6, 7 and 3, 7, 4.
            const uint32_t a = r * stride + c, b = a + 1, d = a + stride, e = d + 1;
            idx.insert(idx.end(), {a, d, e, a, e, b});
        }
    m.submeshes.push_back(idx);
    m.computeBounds();
}

}  // namespace

eng::MeshPtr sphereMesh(float radius, int rings, int segments) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float th = u * 2 * kPi;
            const eng::Vec3 n(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.emplace_back(u, v);
        }
    }
    grid(*m, rings, segments);
    return m;
}

eng::MeshPtr latheMesh(float r0, float r1, float height, int segments) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "lathe";
    // The normal leans upwards when the shape narrows towards the top: radii 0.55 and 0.18 over
    // height 1.3 give about 0.28. The height must not be zero. The ends stay open, as no caps are
    // built.
    const float slope = (r0 - r1) / height;
    for (int row = 0; row <= 1; ++row) {
        const float y = row == 0 ? height : 0.0f;   // first row at the top (v = 0)
        const float r = row == 0 ? r1 : r0;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float th = u * 2 * kPi;
            m->positions.emplace_back(r * std::cos(th), y, r * std::sin(th));
            m->normals.push_back(glm::normalize(eng::Vec3(std::cos(th), slope, std::sin(th))));
            m->uvs.emplace_back(u, static_cast<float>(row));
        }
    }
    grid(*m, 1, segments);
    return m;
}

}  // namespace gltest
