/*
 * Draws triangle meshes into an image with an orthographic camera and a depth buffer. The
 * constructor fixes the view and the pixel scale, and each draw call projects vertices, walks the
 * pixels of every triangle and shades the nearest surface. Colour and depth persist between draw
 * calls, so several meshes can share a picture; clear resets both.
 */
#include "tools/contentgen/raster.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace cg {

// Each glm call multiplies on the right, so a point is first moved relative to the centre, then
// yawed, then pitched.
Raster::Raster(int w, int h, vec3 centre, float halfHeight, float yaw, float pitch)
    : scale_(h / (2 * halfHeight)), centre_(centre), img_(w, h), depth_(size_t(w) * h, 1e30f) {
    glm::mat4 v(1);
    v = glm::rotate(v, pitch, vec3(1, 0, 0));
    v = glm::rotate(v, -yaw, vec3(0, 1, 0));
    v = glm::translate(v, -centre);
    view_ = v;
}

// The background must have the size given to the constructor, because draw indexes depth_ with the
// image's width while depth_ keeps its first size.
void Raster::clear(const Image& bg) {
    img_ = bg;
    std::fill(depth_.begin(), depth_.end(), 1e30f);
}

namespace {

vec3 shade(const vec3& n, const vec3& albedo, float gloss) {
    const vec3 key = glm::normalize(vec3(-0.45f, 0.6f, 0.75f));
    const vec3 fill = glm::normalize(vec3(0.7f, 0.1f, 0.5f));
    const vec3 rim = glm::normalize(vec3(0.2f, 0.5f, -0.9f));
    const float dk = std::max(0.f, glm::dot(n, key));
    const float df = std::max(0.f, glm::dot(n, fill));
    const float dr = std::pow(std::max(0.f, 1 - std::max(0.f, n.z)), 3.f) * std::max(0.f, glm::dot(n, rim) + 0.4f);
    const vec3 h = glm::normalize(key + vec3(0, 0, 1));
    const float sp = std::pow(std::max(0.f, glm::dot(n, h)), 24.f) * gloss;
    const vec3 c = albedo * (0.34f + 0.72f * dk + 0.22f * df) + vec3(0.35f * dr + sp);
    return glm::clamp(c, vec3(0), vec3(1));
}

}  // namespace

void Raster::draw(const Mesh& mesh, const glm::mat4& model, const Albedo& albedo, float gloss) {
    const glm::mat4 mv = view_ * model;
    // The inverse transpose keeps normals perpendicular to the surface when the model matrix
    // scales unevenly.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(mv)));
    std::vector<vec3> sp(mesh.pos.size());
    std::vector<vec3> sn(mesh.pos.size());
    for (size_t i = 0; i < mesh.pos.size(); ++i) {
        const vec3 p = vec3(mv * vec4(mesh.pos[i], 1));
        // Image y runs downward, hence the minus; z is negated so that larger means farther.
        sp[i] = vec3(img_.w * 0.5f + p.x * scale_, img_.h * 0.5f - p.y * scale_, -p.z);
        sn[i] = glm::normalize(nm * mesh.nrm[i]);
    }
    for (int s = 0; s < mesh.slotCount(); ++s) {
        const auto& idx = mesh.sub[s];
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
            const vec3 A = sp[a], B = sp[b], C = sp[c];
            const float area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
            if (std::abs(area) < 1e-9f) continue;
            const int x0 = std::max(0, int(std::floor(std::min({A.x, B.x, C.x}))));
            const int x1 = std::min(img_.w - 1, int(std::ceil(std::max({A.x, B.x, C.x}))));
            const int y0 = std::max(0, int(std::floor(std::min({A.y, B.y, C.y}))));
            const int y1 = std::min(img_.h - 1, int(std::ceil(std::max({A.y, B.y, C.y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Dividing by the signed area gives the same weights for either winding, so
                    // back faces are drawn too. For A (0,0), B (4,0), C (0,4) the pixel centre
                    // (1.5, 1.5) gets 0.25, 0.375 and 0.375.
                    const float w0 = ((B.x - px) * (C.y - py) - (B.y - py) * (C.x - px)) / area;
                    const float w1 = ((C.x - px) * (A.y - py) - (C.y - py) * (A.x - px)) / area;
                    const float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float z = w0 * A.z + w1 * B.z + w2 * C.z;
                    float& d = depth_[size_t(y) * img_.w + x];
                    if (z >= d) continue;
                    const vec2 uv = w0 * mesh.uv[a] + w1 * mesh.uv[b] + w2 * mesh.uv[c];
                    const vec4 al = albedo(s, uv);
                    // Holes are skipped before the depth is stored, so whatever lies behind can
                    // still appear.
                    if (al.a < 0.5f) continue;
                    vec3 n = glm::normalize(w0 * sn[a] + w1 * sn[b] + w2 * sn[c]);
                    // The margin of -0.15 leaves smoothed normals just past the outline unflipped.
                    if (n.z < -0.15f) n = -n;   // the inside of open cloth
                    d = z;
                    img_.at(x, y) = vec4(shade(n, vec3(al), gloss), 1);
                }
        }
    }
}

}  // namespace cg
