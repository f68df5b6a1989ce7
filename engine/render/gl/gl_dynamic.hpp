#pragma once
// Vertices built on the CPU each frame in world space (sprites, text
// glyphs, particle billboards, small unlit meshes), uploaded once per camera
// and drawn in runs that share a texture: many objects, one draw call.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl_api.hpp"

namespace eng {

struct DynamicVertex {
    float x, y, z;
    float u, v;     // texture coordinates as stored: v = 0 is the first row
    float r, g, b, a;
};

class DynamicGeometry {
public:
    DynamicGeometry() = default;
    ~DynamicGeometry();
    DynamicGeometry(const DynamicGeometry&) = delete;   // owns GL names
    DynamicGeometry& operator=(const DynamicGeometry&) = delete;
    void clear();
    uint32_t indexCount() const { return static_cast<uint32_t>(indices_.size()); }
    // Corners counter-clockwise from the lower left; uvs likewise.
    void quad(const Vec3 corners[4], const Vec2 uvs[4], const Color& c);
    // Adds vertices and triangles (indices relative to the first vertex added).
    void triangles(const std::vector<DynamicVertex>& vertices, const std::vector<uint32_t>& indices);
    // Moves the texture coordinates of the vertices used by indices
    // [first, first + count) into the rectangle uvMin…uvMax (an atlas place);
    // false, changing nothing, when one lies outside 0…1 (it would wrap or clamp).
    bool remapUvs(uint32_t first, uint32_t count, Vec2 uvMin, Vec2 uvMax);
    // The rectangle that the vertices of indices [first, first + count)
    // cover in normalised device x and y; false when one is behind the eye.
    bool screenExtent(uint32_t first, uint32_t count, const Mat4& viewProj, Vec2& lo, Vec2& hi) const;
    // The most texels of a `texels`-sized texture that one pixel of a
    // `viewport`-sized viewport spans, along x or along y, over the triangles
    // of indices [first, first + count): an upper bound of what the GPU's
    // level of detail measures (a length of 1 or less samples level 0 only).
    // Infinity when a vertex is behind the eye.
    float texelsPerPixel(uint32_t first, uint32_t count, const Mat4& viewProj, Vec2 viewport, Vec2 texels) const;
    // Replaces the indices by the (first, count) ranges of `ranges`, one after another.
    void reorder(const std::vector<uint32_t>& ranges);
    // Sends this frame's vertices to GL and binds the vertex array.
    void upload();
    void bind() const { glBindVertexArray(vao_); }

private:
    std::vector<DynamicVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint32_t> reordered_;   // scratch of reorder()
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace eng
