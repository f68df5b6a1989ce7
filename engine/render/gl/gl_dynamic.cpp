#include "engine/render/gl/gl_dynamic.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace eng {

DynamicGeometry::~DynamicGeometry() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

void DynamicGeometry::clear() {
    vertices_.clear();
    indices_.clear();
}

void DynamicGeometry::quad(const Vec3 corners[4], const Vec2 uvs[4], const Color& c) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
    indices_.insert(indices_.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void DynamicGeometry::triangles(const std::vector<DynamicVertex>& vertices, const std::vector<uint32_t>& indices) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices) indices_.push_back(first + i);
}

bool DynamicGeometry::remapUvs(uint32_t first, uint32_t count, Vec2 uvMin, Vec2 uvMax) {
    if (count == 0) return true;
    const auto begin = indices_.begin() + first, end = begin + count;
    const uint32_t lo = *std::min_element(begin, end), hi = *std::max_element(begin, end);
    constexpr float kSlack = 1e-4f;
    for (uint32_t i = lo; i <= hi; ++i) {
        const DynamicVertex& v = vertices_[i];
        if (v.u < -kSlack || v.u > 1 + kSlack || v.v < -kSlack || v.v > 1 + kSlack) return false;
    }
    const Vec2 size = uvMax - uvMin;
    for (uint32_t i = lo; i <= hi; ++i) {
        vertices_[i].u = uvMin.x + std::clamp(vertices_[i].u, 0.0f, 1.0f) * size.x;
        vertices_[i].v = uvMin.y + std::clamp(vertices_[i].v, 0.0f, 1.0f) * size.y;
    }
    return true;
}

bool DynamicGeometry::screenExtent(uint32_t first, uint32_t count, const Mat4& viewProj, Vec2& lo, Vec2& hi) const {
    lo = Vec2(std::numeric_limits<float>::max());
    hi = -lo;
    for (uint32_t k = first; k < first + count; ++k) {
        const DynamicVertex& v = vertices_[indices_[k]];
        const Vec4 c = viewProj * Vec4(v.x, v.y, v.z, 1.0f);
        if (c.w <= 0) return false;
        const Vec2 p(c.x / c.w, c.y / c.w);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return count > 0;
}

namespace {

// The gradient on screen of a value given at a triangle's three corners; `e1`
// and `e2` are its edges from corner 0 in pixels, `det` their cross product.
template <class T>
void gradient(const T f[3], Vec2 e1, Vec2 e2, float det, T& perX, T& perY) {
    const T d1 = f[1] - f[0], d2 = f[2] - f[0];
    perX = (d1 * e2.y - d2 * e1.y) / det;
    perY = (d2 * e1.x - d1 * e2.x) / det;
}

}  // namespace

// Under a perspective the texture coordinate is s / q, with s = uv / w and
// q = 1 / w both linear on screen, so its derivative along x is
// (q · ds/dx − s · dq/dx) / q². The numerator is linear too: its largest size
// is at a corner, and q² is smallest at the farthest corner, which bounds the
// derivative over the whole triangle (exactly, when w is the same at all three).
float DynamicGeometry::texelsPerPixel(uint32_t first, uint32_t count, const Mat4& viewProj, Vec2 viewport,
                                      Vec2 texels) const {
    float most = 0;
    for (uint32_t k = first; k + 3 <= first + count; k += 3) {
        Vec2 pixel[3], s[3];
        float q[3];
        for (int i = 0; i < 3; ++i) {
            const DynamicVertex& v = vertices_[indices_[k + static_cast<uint32_t>(i)]];
            const Vec4 c = viewProj * Vec4(v.x, v.y, v.z, 1.0f);
            if (c.w <= 0) return std::numeric_limits<float>::infinity();
            q[i] = 1.0f / c.w;
            pixel[i] = Vec2(c.x, c.y) * q[i] * viewport * 0.5f;
            s[i] = Vec2(v.u, v.v) * texels * q[i];
        }
        const Vec2 e1 = pixel[1] - pixel[0], e2 = pixel[2] - pixel[0];
        const float det = e1.x * e2.y - e2.x * e1.y;
        if (std::abs(det) < 1e-6f) continue;   // covers no pixel
        Vec2 sX, sY;
        float qX, qY;
        gradient(s, e1, e2, det, sX, sY);
        gradient(q, e1, e2, det, qX, qY);
        Vec2 numX(0), numY(0);   // largest |numerator| of du, dv along x and along y
        for (int i = 0; i < 3; ++i) {
            numX = glm::max(numX, glm::abs(sX * q[i] - s[i] * qX));
            numY = glm::max(numY, glm::abs(sY * q[i] - s[i] * qY));
        }
        const float qLo = std::min({q[0], q[1], q[2]});
        // |du| + |dv| bounds the length however the GPU measures it.
        most = std::max(most, std::max(numX.x + numX.y, numY.x + numY.y) / (qLo * qLo));
    }
    return most;
}

void DynamicGeometry::reorder(const std::vector<uint32_t>& ranges) {
    reordered_.clear();
    for (size_t i = 0; i + 1 < ranges.size(); i += 2)
        reordered_.insert(reordered_.end(), indices_.begin() + ranges[i], indices_.begin() + ranges[i] + ranges[i + 1]);
    indices_.swap(reordered_);
}

void DynamicGeometry::upload() {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(DynamicVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DynamicVertex, r)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(DynamicVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
}

}  // namespace eng
