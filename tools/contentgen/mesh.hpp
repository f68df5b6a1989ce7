#pragma once
// Triangle meshes with material slots, built from parametric surfaces.
// A surface is sampled on a (nu+1) x (nv+1) grid of f(u, v), u and v in
// [0, 1]; its normals are smoothed over the grid, across the u seam of closed
// surfaces and over collapsed rows (poles), so a tube or an ellipsoid shades
// smoothly. Every triangle carries an integer tag (the body part it belongs
// to), so one surface can later be cut into named pieces without seams in
// the shading.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace cg {

using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Mesh {
    std::vector<vec3> pos;
    std::vector<vec3> nrm;
    std::vector<vec2> uv;
    std::vector<std::vector<uint32_t>> sub;   // triangle indices per material slot
    std::vector<std::vector<int>> subTag;     // one tag per triangle, per slot

    uint32_t addVertex(const vec3& p, const vec3& n, const vec2& t);
    void addTriangle(int slot, uint32_t a, uint32_t b, uint32_t c, int tag = 0);
    // One cell of a vertex grid, corners a b (top row) and c d (the row below):
    // its two triangles, wound the other way when `flip`, each skipped when it
    // has collapsed (a pole, a pinched seam).
    void addGridCell(int slot, uint32_t a, uint32_t b, uint32_t c, uint32_t d, int tag, bool flip);
    void append(const Mesh& other);
    void transform(const glm::mat4& m);
    int slotCount() const { return int(sub.size()); }
    size_t triangleCount() const;
    bool empty() const { return triangleCount() == 0; }
    void bounds(vec3& lo, vec3& hi) const;
    // Triangles whose tag is `tag`, with their vertices (normals kept).
    Mesh extract(int tag) const;
    // Every triangle duplicated with reversed winding and flipped normals,
    // pushed `inset` along the normal: for open cloth that is seen from inside.
    void makeDoubleSided(float inset);
};

using SurfaceFn = std::function<vec3(float u, float v)>;
using UvFn = std::function<vec2(float u, float v)>;
using TagFn = std::function<int(float u, float v)>;

struct Surface {
    int nu = 32, nv = 16;
    bool closedU = true;   // f(0, v) == f(1, v)
    int slot = 0;
    UvFn uv;               // default: (u, v)
    TagFn tag;             // default: 0; evaluated at each cell's centre
    bool outward = true;   // orient triangles away from the surface's centroid
};

void addSurface(Mesh& mesh, const Surface& s, const SurfaceFn& f);

}  // namespace cg
