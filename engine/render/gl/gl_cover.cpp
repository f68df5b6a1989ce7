#include "engine/render/gl/gl_cover.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_atlas.hpp"
#include "engine/render/gl/gl_textures.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// Cross product's z of (b - a) × (p - a): its sign says on which side of a→b p lies.
float side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// True when the sprite's quad, projected, holds the whole clip square.
bool coversClipSquare(const SpriteRenderer& s, const Mat4& viewProj) {
    const Mat4 toScreen = viewProj * s.gameObject().localToWorld();
    const Vec2 h = s.size * 0.5f;
    const Vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    Vec2 q[4];
    for (int i = 0; i < 4; ++i) {
        const Vec4 c = toScreen * Vec4(local[i], 0.0f, 1.0f);
        if (c.w <= 0 || c.z < -c.w || c.z > c.w) return false;   // behind the eye, or clipped in depth
        q[i] = Vec2(c.x / c.w, c.y / c.w);
    }
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Convex quad of either winding: every corner on the same side of each edge.
    for (float sign : {1.0f, -1.0f}) {
        bool all = true;
        for (int e = 0; e < 4 && all; ++e)
            for (const Vec2& p : corners)
                if (sign * side(q[e], q[(e + 1) % 4], p) < 0) {
                    all = false;
                    break;
                }
        if (all) return true;
    }
    return false;
}

}  // namespace

bool hidesCamerasBelow(const Scene& scene, const Camera& camera, bool fullScreen, const Mat4& viewProj,
                       const GlTextureCache& textures, const GlTextureAtlas& atlas) {
    if (!fullScreen) return false;
    if (camera.clearFlags == ClearFlags::SolidColor || camera.clearFlags == ClearFlags::Skybox) return true;
    // Without a depth clear, depth left below could hide the picture's pixels.
    if (camera.clearFlags != ClearFlags::DepthOnly) return false;
    bool hides = false;
    scene.forEach<SpriteRenderer>([&](SpriteRenderer& s) {
        if (hides || !s.enabled() || !camera.drawsLayer(s.gameObject().layer()) || !s.sprite) return;
        const Material* m = s.sharedMaterial(0).get();
        if (s.color.a < 1.0f || (m && m->color().a < 1.0f)) return;
        const Texture* t = s.sprite.get();
        hides = (textures.opaque(t) || atlas.opaque(t)) && coversClipSquare(s, viewProj);
    });
    return hides;
}

}  // namespace eng
