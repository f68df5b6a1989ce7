/*
 * Builds and edits indexed triangle meshes whose triangles are grouped by material slot and carry
 * a tag each. Vertices and triangles enter through addVertex and addTriangle, which keep the
 * parallel arrays in step, apart from append, which copies vertex arrays in bulk. addSurface sits
 * on top: it samples a function over a grid, derives normals, settles which way the surface faces
 * and emits the cells.
 */
#include "tools/contentgen/mesh.hpp"

#include <glm/gtc/matrix_inverse.hpp>

namespace cg {

uint32_t Mesh::addVertex(const vec3& p, const vec3& n, const vec2& t) {
    pos.push_back(p);
    nrm.push_back(n);
    uv.push_back(t);
    return uint32_t(pos.size() - 1);
}

// Slots grow on demand. Each holds three indices per tag, so triangle t owns indices 3t to 3t + 2,
// which the other methods rely on.
void Mesh::addTriangle(int slot, uint32_t a, uint32_t b, uint32_t c, int tag) {
    if (int(sub.size()) <= slot) {
        sub.resize(slot + 1);
        subTag.resize(slot + 1);
    }
    sub[slot].insert(sub[slot].end(), {a, b, c});
    subTag[slot].push_back(tag);
}

// Splits the cell along b-c and skips a triangle with practically no area. Where a row collapses
// to a point, a and b coincide, so only b, d, c remains. Flipping swaps two corners to reverse the
// winding.
void Mesh::addGridCell(int slot, uint32_t a, uint32_t b, uint32_t c, uint32_t d, int tag, bool flip) {
    auto area = [&](uint32_t x, uint32_t y, uint32_t z) {
        return glm::length(glm::cross(pos[y] - pos[x], pos[z] - pos[x]));
    };
    if (area(a, b, c) > 1e-12f) {
        if (flip) addTriangle(slot, a, c, b, tag);
        else addTriangle(slot, a, b, c, tag);
    }
    if (area(b, d, c) > 1e-12f) {
        if (flip) addTriangle(slot, b, c, d, tag);
        else addTriangle(slot, b, d, c, tag);
    }
}

void Mesh::append(const Mesh& o) {
    // Taken before the insertion, so the other mesh's indices can be shifted past the vertices
    // already here.
    const uint32_t base = uint32_t(pos.size());
    pos.insert(pos.end(), o.pos.begin(), o.pos.end());
    nrm.insert(nrm.end(), o.nrm.begin(), o.nrm.end());
    uv.insert(uv.end(), o.uv.begin(), o.uv.end());
    for (int s = 0; s < o.slotCount(); ++s)
        for (size_t t = 0; t < o.subTag[s].size(); ++t)
            addTriangle(s, base + o.sub[s][3 * t], base + o.sub[s][3 * t + 1], base + o.sub[s][3 * t + 2],
                        o.subTag[s][t]);
}

void Mesh::transform(const glm::mat4& m) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling; the
    // matrix must be invertible.
    const glm::mat3 nm = glm::inverseTranspose(glm::mat3(m));
    for (auto& p : pos) p = vec3(m * vec4(p, 1));
    for (auto& n : nrm) n = glm::normalize(nm * n);
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& s : sub) n += s.size() / 3;
    return n;
}

void Mesh::bounds(vec3& lo, vec3& hi) const {
    // With no vertices these limits stay inverted, lo above hi.
    lo = vec3(1e9f);
    hi = vec3(-1e9f);
    for (const auto& p : pos) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

Mesh Mesh::extract(int tag) const {
    Mesh out;
    // Maps old vertex indices to new ones, -1 meaning not copied yet. Vertices are copied at first
    // use, so those shared by kept triangles stay shared and the rest are left out.
    std::vector<int64_t> remap(pos.size(), -1);
    for (int s = 0; s < slotCount(); ++s) {
        for (size_t t = 0; t < subTag[s].size(); ++t) {
            if (subTag[s][t] != tag) continue;
            uint32_t idx[3];
            for (int k = 0; k < 3; ++k) {
                const uint32_t v = sub[s][3 * t + k];
                if (remap[v] < 0) remap[v] = out.addVertex(pos[v], nrm[v], uv[v]);
                idx[k] = uint32_t(remap[v]);
            }
            out.addTriangle(s, idx[0], idx[1], idx[2], tag);
        }
    }
    // Keep the slot count so material slots stay aligned.
    out.sub.resize(sub.size());
    out.subTag.resize(sub.size());
    return out;
}

void Mesh::makeDoubleSided(float inset) {
    // The count is fixed before copying, so the back of vertex i is always i + n. Backs are pushed
    // inwards by inset, which keeps the two layers from coinciding.
    const uint32_t n = uint32_t(pos.size());
    for (uint32_t i = 0; i < n; ++i) addVertex(pos[i] - nrm[i] * inset, -nrm[i], uv[i]);
    for (int s = 0; s < slotCount(); ++s) {
        // Read before adding, because the loop appends to this same slot and would otherwise
        // process its own back faces.
        const size_t tris = subTag[s].size();
        for (size_t t = 0; t < tris; ++t)
            addTriangle(s, sub[s][3 * t] + n, sub[s][3 * t + 2] + n, sub[s][3 * t + 1] + n, subTag[s][t]);
    }
}

namespace {

// Sums face normals onto the grid, then shares them across the u seam and
// over rows that collapsed to a point.
std::vector<vec3> gridNormals(const std::vector<vec3>& p, int nu, int nv, bool closedU) {
    const int w = nu + 1;
    std::vector<vec3> n(p.size(), vec3(0));
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const int a = j * w + i, b = a + 1, c = a + w, d = c + 1;
            // The cross products are left unnormalised, so larger triangles weigh more in the sum.
            // Corners b and c belong to both triangles and receive both.
            const vec3 n1 = glm::cross(p[b] - p[a], p[c] - p[a]);
            const vec3 n2 = glm::cross(p[c] - p[d], p[b] - p[d]);
            n[a] += n1; n[b] += n1 + n2; n[c] += n1 + n2; n[d] += n2;
        }
    for (int j = 0; j <= nv; ++j) {
        const int r = j * w;
        // The first and last columns are separate vertices at the same place; equal normals hide
        // the seam in the shading.
        if (closedU) {
            const vec3 s = n[r] + n[r + nu];
            n[r] = n[r + nu] = s;
        }
        bool pole = true;
        for (int i = 1; i <= nu && pole; ++i) pole = glm::length(p[r + i] - p[r]) < 1e-6f;
        if (pole) {
            vec3 s(0);
            for (int i = 0; i <= nu; ++i) s += n[r + i];
            for (int i = 0; i <= nu; ++i) n[r + i] = s;
        }
    }
    for (auto& v : n) {
        const float l = glm::length(v);
        // Points with no usable normal get straight up instead of a division by zero.
        v = l > 1e-12f ? v / l : vec3(0, 1, 0);
    }
    return n;
}

}  // namespace

// Needs nu and nv of at least 1. The grid has one more row and column than cells, so a closed
// surface repeats its first column and its texture coordinates can run through to 1.
void addSurface(Mesh& mesh, const Surface& s, const SurfaceFn& f) {
    const int w = s.nu + 1;
    std::vector<vec3> p;
    p.reserve(size_t(w) * (s.nv + 1));
    for (int j = 0; j <= s.nv; ++j)
        for (int i = 0; i <= s.nu; ++i) p.push_back(f(float(i) / s.nu, float(j) / s.nv));
    std::vector<vec3> n = gridNormals(p, s.nu, s.nv, s.closedU);

    // Orientation: triangles should face away from the centroid.
    vec3 centre(0);
    for (const auto& q : p) centre += q;
    centre /= float(p.size());
    float facing = 0;
    // A vote over all points: a positive sum means the normals mostly point away from the
    // centroid. Normals and winding are then flipped together, so they keep agreeing.
    for (size_t k = 0; k < p.size(); ++k) facing += glm::dot(n[k], p[k] - centre);
    const bool flip = s.outward ? facing < 0 : facing > 0;
    if (flip)
        for (auto& v : n) v = -v;

    const uint32_t base = uint32_t(mesh.pos.size());
    for (int j = 0; j <= s.nv; ++j)
        for (int i = 0; i <= s.nu; ++i) {
            const float u = float(i) / s.nu, v = float(j) / s.nv;
            mesh.addVertex(p[j * w + i], n[j * w + i], s.uv ? s.uv(u, v) : vec2(u, v));
        }
    for (int j = 0; j < s.nv; ++j)
        for (int i = 0; i < s.nu; ++i) {
            const uint32_t a = base + j * w + i, b = a + 1, c = a + w, d = c + 1;
            // The tag is asked for at the middle of the cell, away from borders between regions:
            // with nu = 4, the first cell uses u = 0.125.
            const int tag = s.tag ? s.tag((i + 0.5f) / s.nu, (j + 0.5f) / s.nv) : 0;
            mesh.addGridCell(s.slot, a, b, c, d, tag, flip);
        }
}

}  // namespace cg
