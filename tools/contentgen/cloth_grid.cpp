/*
 * Turns a grid of cloth points into mesh vertices and cells. Normals and texture coordinates are
 * worked out for the whole panel first, then the panel is turned to face outwards and appended to
 * the mesh. The warp in measuredIn affects only the texture lengths; the positions written are the
 * unwarped ones.
 */
#include "tools/contentgen/cloth_grid.hpp"

namespace cg {

namespace {

bool isHidden(const ClothGrid& g, int i, int j) { return g.hidden && g.hidden(i, j); }

std::vector<vec3> clothNormals(const ClothGrid& g) {
    const int w = g.nu + 1;
    std::vector<vec3> n(g.p.size(), vec3(0));
    for (int j = 0; j < g.nv; ++j)
        for (int i = 0; i < g.nu; ++i) {
            if (isHidden(g, i, j)) continue;
            const int a = j * w + i, b = a + 1, c = a + w, d = c + 1;
            // Left unnormalised, so larger triangles weigh more in the smoothed normal; n2 is
            // ordered to point the same way as n1.
            const vec3 n1 = glm::cross(g.p[b] - g.p[a], g.p[c] - g.p[a]);
            const vec3 n2 = glm::cross(g.p[c] - g.p[d], g.p[b] - g.p[d]);
            n[a] += n1; n[b] += n1 + n2; n[c] += n1 + n2; n[d] += n2;
        }
    if (g.closedU)
        for (int j = 0; j <= g.nv; ++j) {
            const int r = j * w;
            // The first and last columns are separate vertices at one place, so both take the sum,
            // or a shading line would show at the seam.
            n[r] = n[r + g.nu] = n[r] + n[r + g.nu];
        }
    for (auto& v : n) {
        const float l = glm::length(v);
        v = l > 1e-12f ? v / l : vec3(0, 1, 0);
    }
    return n;
}

}  // namespace

std::vector<vec2> clothUv(const ClothGrid& g) {
    const int w = g.nu + 1;
    std::vector<vec3> p = g.p;
    if (g.measuredIn)
        for (vec3& q : p) q = g.measuredIn->point(q);
    std::vector<vec2> uv(g.p.size(), vec2(0));
    // Along each row, both ways from the front column.
    for (int j = 0; j <= g.nv; ++j) {
        const int r = j * w;
        float s = 0;
        for (int i = g.frontColumn + 1; i <= g.nu; ++i) {
            s += glm::length(p[r + i] - p[r + i - 1]);
            uv[r + i].x = s;
        }
        s = 0;
        for (int i = g.frontColumn - 1; i >= 0; --i) {
            s += glm::length(p[r + i] - p[r + i + 1]);
            uv[r + i].x = -s;
        }
    }
    // Down each column from row 0, which starts at minus its height, so
    // prints stay level under a neckline that dips.
    for (int i = 0; i <= g.nu; ++i) {
        // A column starting at 1.47 m begins at v = -1.47 and one at 1.33 m at -1.33; 0.14 m down
        // a straight fall the first also reads -1.33.
        float s = -p[i].y;
        uv[i].y = s;
        for (int j = 1; j <= g.nv; ++j) {
            s += glm::length(p[j * w + i] - p[(j - 1) * w + i]);
            uv[j * w + i].y = s;
        }
    }
    for (auto& t : uv) t *= g.texPerMetre;
    return uv;
}

void addClothGrid(Mesh& mesh, const ClothGrid& g) {
    const int w = g.nu + 1;
    const std::vector<vec3> n0 = clothNormals(g);
    const std::vector<vec2> uv = clothUv(g);
    vec3 centre(0);
    for (const auto& q : g.p) centre += q;
    centre /= float(g.p.size());
    float facing = 0;
    for (size_t k = 0; k < g.p.size(); ++k) facing += glm::dot(n0[k], g.p[k] - centre);
    // Normals that point mostly towards the centroid mean the grid was wound inwards, so normals
    // and triangles are both reversed.
    const bool flip = facing < 0;
    const uint32_t base = uint32_t(mesh.pos.size());
    // Vertices of hidden cells are added as well, which keeps the index at base + j * w + i.
    for (size_t k = 0; k < g.p.size(); ++k) mesh.addVertex(g.p[k], flip ? -n0[k] : n0[k], uv[k]);
    for (int j = 0; j < g.nv; ++j)
        for (int i = 0; i < g.nu; ++i) {
            if (isHidden(g, i, j)) continue;
            const uint32_t a = base + j * w + i, b = a + 1, c = a + w, d = c + 1;
            const int tag = g.tag ? g.tag(i, j) : 0;
            mesh.addGridCell(g.slot, a, b, c, d, tag, flip);
        }
}

}  // namespace cg
