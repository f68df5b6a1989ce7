/*
 * Each public builder follows one pattern: it notes the geometry's index count, appends its
 * vertices, then passes the noted count to piece(), which records whatever was added since.
 * Positions leave here already in world space and colours already multiplied by the material's, so
 * pieces from different objects can sit in one buffer. Nothing here draws or clears the geometry.
 */
#include "engine/render/gl/gl_builders.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/particle_emitter.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/text/text_layout.hpp"

namespace eng {

namespace {

Color times(const Color& a, const Material* m) {
    if (!m) return a;
    const Color b = m->color();
    return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The w of 1 lets the matrix's translation act; the resulting w is dropped without a divide, so m
// must be affine.
Vec3 apply(const Mat4& m, Vec2 p) { return Vec3(m * Vec4(p, 0.0f, 1.0f)); }

// A whole picture on a quad whose corners go counter-clockwise from the
// bottom left; the picture's first row at the top.
constexpr Vec2 kPictureUvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

}  // namespace

void DynamicBuilder::piece(TexturePtr texture, uint32_t first, bool repeat) {
    // An emitter without particles or a submesh without usable triangles adds no indices, and so
    // leaves no empty piece.
    const uint32_t count = geo_.indexCount() - first;
    if (count > 0) pieces_.push_back({std::move(texture), first, count, repeat});
}

void DynamicBuilder::sprite(const SpriteRenderer& s, const Material* m) {
    const uint32_t first = geo_.indexCount();
    const Mat4 toWorld = s.gameObject().localToWorld();
    const Vec2 h = s.size * 0.5f;
    const Vec3 corners[4] = {apply(toWorld, {-h.x, -h.y}), apply(toWorld, {h.x, -h.y}), apply(toWorld, {h.x, h.y}),
                             apply(toWorld, {-h.x, h.y})};
    geo_.quad(corners, kPictureUvs, times(s.color, m));
    piece(s.sprite, first, false);
}

void DynamicBuilder::text(const TextMesh& t, const Material* m, const TextLayout& layout,
                          const std::vector<TexturePtr>& pages) {
    // glm::scale multiplies on the right, so characterSize scales the layout's units before the
    // object's own transform applies.
    const Mat4 toWorld = glm::scale(t.gameObject().localToWorld(), Vec3(t.style.characterSize));
    const Color c = times(t.color, m);
    size_t i = 0;
    // One piece per run of neighbouring quads on the same page: pages 0, 0, 1, 0 give three
    // pieces. Merging both page 0 runs would change the order in which glyphs are drawn.
    while (i < layout.quads.size()) {
        const int page = layout.quads[i].page;
        const uint32_t first = geo_.indexCount();
        for (; i < layout.quads.size() && layout.quads[i].page == page; ++i) {
            const GlyphQuad& q = layout.quads[i];
            const Vec3 corners[4] = {apply(toWorld, q.min), apply(toWorld, {q.max.x, q.min.y}), apply(toWorld, q.max),
                                     apply(toWorld, {q.min.x, q.max.y})};
            // Stored v grows downwards while the corners start at the bottom, so the bottom
            // corners take uvMax.y.
            const Vec2 uvs[4] = {{q.uvMin.x, q.uvMax.y}, q.uvMax, {q.uvMax.x, q.uvMin.y}, q.uvMin};
            geo_.quad(corners, uvs, c);
        }
        // A page outside the list, negative ones included, makes at() throw rather than read past
        // the end.
        piece(pages.at(static_cast<size_t>(page)), first, false);
    }
}

void DynamicBuilder::particles(const ParticleEmitter& p, const Material* m, const Mat4& cameraToWorld,
                               const TexturePtr& dot) {
    const uint32_t first = geo_.indexCount();
    // The matrix's first two columns are the camera's axes in world space; normalising removes any
    // scale, so q.size alone sets the billboard's size.
    const Vec3 right = glm::normalize(Vec3(cameraToWorld[0]));
    const Vec3 up = glm::normalize(Vec3(cameraToWorld[1]));
    for (const auto& q : p.particles()) {
        const Vec3 r = right * (q.size * 0.5f), u = up * (q.size * 0.5f);
        const Vec3 corners[4] = {q.position - r - u, q.position + r - u, q.position + r + u, q.position - r + u};
        geo_.quad(corners, kPictureUvs, times(q.color, m));
    }
    const TexturePtr own = m ? m->mainTexture() : nullptr;
    piece(own ? own : dot, first, false);
}

void DynamicBuilder::smallMesh(const MeshRenderer& r, int submesh, const Material* m,
                               std::vector<DynamicVertex>& vertices, std::vector<uint32_t>& indices) {
    const Mesh& mesh = *r.mesh;
    const Mat4 toWorld = r.gameObject().localToWorld();
    const Vec2 scale = m ? m->mainTextureScale : Vec2(1), offset = m ? m->mainTextureOffset : Vec2(0);
    const Color c = times(Color{1, 1, 1, 1}, m);
    vertices.clear();
    indices.clear();
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 p(toWorld * Vec4(mesh.positions[i], 1.0f));
        // Vertices beyond the end of the uv list count as (0, 0). With scale 2 and offset 0.5, a
        // coordinate of 1 becomes 2.5.
        const Vec2 uv = (i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0)) * scale + offset;
        vertices.push_back({p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    const auto& sub = mesh.submeshes[static_cast<size_t>(submesh)];
    // An incomplete last triangle is ignored: 7 indices give two triangles. A triangle with an
    // index past the vertices is dropped whole.
    for (size_t i = 0; i + 2 < sub.size(); i += 3)
        if (std::max({sub[i], sub[i + 1], sub[i + 2]}) < vertices.size())
            indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
    const uint32_t first = geo_.indexCount();
    geo_.triangles(vertices, indices);
    const bool tiled = scale != Vec2(1) || offset != Vec2(0);
    piece(m ? m->mainTexture() : nullptr, first, tiled);
}

TexturePtr makeParticleDot() {
    const int n = 32;
    std::vector<uint8_t> px(static_cast<size_t>(n * n * 4), 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres map to -1…1 on both axes: x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep of the falloff, flat at centre and rim: half way out, a = 0.5 gives 127.
            // Only alpha is written; red, green and blue stay 255, so the particle's colour tints
            // the dot.
            px[static_cast<size_t>((y * n + x) * 4 + 3)] = static_cast<uint8_t>(255.0f * a * a * (3 - 2 * a));
        }
    return std::make_shared<Texture>("ParticleDot", n, n, std::move(px));
}

}  // namespace eng
