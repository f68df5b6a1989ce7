/*
 * Collecting walks the scene once and hands each enabled renderer on a drawn layer to a Collector,
 * which picks a path by concrete type, culls it against the view and appends its items. Sorting is
 * a separate step to run afterwards: it first fills in the opaque items' group depths, then orders
 * the list by them. Items hold plain pointers to renderers, materials and textures, so the list
 * must not outlive those.
 */
#include "engine/render/gl/gl_draw_list.hpp"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/render/camera.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// Materials from this render queue up blend and draw back to front.
constexpr int kFirstBlendedQueue = 3000;

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// True when the box lies wholly outside one clip plane.
bool outsideFrustum(const Mat4& viewProj, const Vec3& lo, const Vec3& hi) {
    // Counts, per clip plane, the corners beyond it. Only a plane with all 8 beyond it rejects the
    // box, so a box near a corner of the view may be kept though nothing of it shows; a visible
    // one is not lost.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 (binary 101) takes hi.x, lo.y, hi.z.
        const Vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        // Compared with w instead of divided by it, because a divide would flip the signs of
        // corners behind the eye.
        const Vec4 c = viewProj * Vec4(p, 1.0f);
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// The particles' extent: each billboard fits in a cube of its size.
void particleBounds(const ParticleEmitter& p, Vec3& lo, Vec3& hi) {
    // Starts inside out so that the first particle sets both ends. Without particles it stays that
    // way, which is why add() returns early for an empty emitter.
    lo = Vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (const auto& q : p.particles()) {
        lo = glm::min(lo, q.position - Vec3(q.size * 0.5f));
        hi = glm::max(hi, q.position + Vec3(q.size * 0.5f));
    }
}

// The lit program that reads only the textures `m` has.
GlProgramKind litVariant(const Material* m) {
    // A decal needs the full program, whether or not there is a main texture.
    if (m && m->getTexture("_DecalTex")) return GlProgramKind::Lit;
    return m && m->mainTexture() ? GlProgramKind::LitTextured : GlProgramKind::LitPlain;
}

// Lives for one collectDrawItems call: it refers to the caller's matrices and list, and counts
// renderers in scene order.
struct Collector {
    const Mat4& view;
    const Mat4& viewProj;
    std::vector<DrawItem>& out;
    int order = 0;

    DrawItem base(const Renderer3D& r, DrawSource source, const Material* m) {
        Vec3 lo, hi;
        r.worldBounds(lo, hi);
        DrawItem item;
        item.source = source;
        item.renderer = &r;
        item.material = m;
        item.texture = m ? m->mainTexture().get() : nullptr;
        // A mesh without a material gets this queue too but is not blended, so it sorts after the
        // opaque items that have one.
        item.queue = m ? m->renderQueue : kFirstBlendedQueue;
        // Taken from the whole renderer's bounds, so all submeshes of a mesh share one depth. The
        // sort reads a larger value as farther away.
        item.depth = (view * Vec4((lo + hi) * 0.5f, 1.0f)).z;
        item.order = order;
        return item;
    }

    void mesh(const MeshRenderer& r) {
        if (!r.mesh || r.mesh->positions.empty()) return;
        Vec3 lo, hi;
        r.worldBounds(lo, hi);
        if (outsideFrustum(viewProj, lo, hi)) return;
        const auto& mats = r.sharedMaterials();
        for (size_t i = 0; i < r.mesh->submeshes.size(); ++i) {
            // Submeshes beyond the last material reuse it: with 3 submeshes and 2 materials,
            // submesh 2 takes material 1.
            const Material* m = i < mats.size() ? mats[i].get() : (mats.empty() ? nullptr : mats.back().get());
            const ShaderTraits t = shaderTraits(m);
            if (t.blended && m && m->color().a <= 0.0f) continue;   // blended away to nothing
            // The limit applies to the whole mesh, not the submesh, since
            // DynamicBuilder::smallMesh copies every vertex for each submesh it builds.
            const bool small = t.program == GlProgramKind::Unlit && r.mesh->positions.size() <= kSmallMeshVertices;
            DrawItem item = base(r, small ? DrawSource::SmallMesh : DrawSource::Mesh, m);
            item.submesh = static_cast<int>(i);
            item.program = small ? GlProgramKind::Dynamic : t.program == GlProgramKind::Lit ? litVariant(m) : t.program;
            item.blended = t.blended;
            out.push_back(item);
        }
    }

    // Sprites, text and particles: skipped when outside the view or wholly
    // transparent (panels parked off screen, faded-out flashes).
    void quadSource(const Renderer3D& r, DrawSource source, const Color& color, const Vec3& lo, const Vec3& hi) {
        const Material* m = r.sharedMaterial(0).get();
        if (color.a * (m ? m->color().a : 1.0f) <= 0.0f || outsideFrustum(viewProj, lo, hi)) return;
        DrawItem item = base(r, source, m);
        item.program = GlProgramKind::Dynamic;
        item.blended = true;
        // A sprite's picture comes from the component, so it replaces the material's main texture
        // as the grouping key.
        if (source == DrawSource::Sprite) item.texture = static_cast<const SpriteRenderer&>(r).sprite.get();
        out.push_back(item);
    }

    void add(const Renderer3D& r) {
        // Counted before any culling, so numbers may have gaps; only their relative order matters.
        ++order;
        Vec3 lo, hi;
        if (auto* m = dynamic_cast<const MeshRenderer*>(&r)) {
            mesh(*m);
        } else if (auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
            s->worldBounds(lo, hi);
            quadSource(r, DrawSource::Sprite, s->color, lo, hi);
        } else if (auto* t = dynamic_cast<const TextMesh*>(&r)) {
            t->worldBounds(lo, hi);
            if (!t->text.empty()) quadSource(r, DrawSource::Text, t->color, lo, hi);
        } else if (auto* p = dynamic_cast<const ParticleEmitter*>(&r)) {
            if (p->particles().empty()) return;
            particleBounds(*p, lo, hi);
            // White stands in for the particles' own colours, which are not examined: only the
            // material's alpha can skip an emitter here.
            quadSource(r, DrawSource::Particles, Color{1, 1, 1, 1}, lo, hi);
        }
    }
};

}  // namespace

ShaderTraits shaderTraits(const Material* m) {
    ShaderTraits t;
    if (!m) return t;
    const std::string& s = m->shader;
    // The first three names must match exactly, the other two anywhere and case-sensitively.
    // "Unlit/Transparent" is thus unlit and, by the test below, blended; "UI" alone does not
    // blend.
    if (s == "Sprite" || s == "Text" || s == "Particle" || contains(s, "Unlit") || contains(s, "UI"))
        t.program = GlProgramKind::Unlit;
    t.blended = m->renderQueue >= kFirstBlendedQueue || contains(s, "Transparent") || s == "Sprite" || s == "Text" ||
                s == "Particle";
    return t;
}

void collectDrawItems(const Scene& scene, const Camera& camera, const Mat4& view, const Mat4& viewProj,
                      std::vector<DrawItem>& out) {
    out.clear();
    Collector c{view, viewProj, out};
    scene.forEach<Renderer3D>([&](Renderer3D& r) {
        if (r.enabled() && camera.drawsLayer(r.gameObject().layer())) c.add(r);
    });
}

namespace {

bool sameGroup(const DrawItem& a, const DrawItem& b) {
    return a.queue == b.queue && a.program == b.program && a.texture == b.texture && a.material == b.material;
}

// Each opaque item's group depth: the nearest of the items it would be
// grouped with. A handful of opaque items per camera, so pairs are cheap.
void setGroupDepths(std::vector<DrawItem>& items) {
    for (DrawItem& a : items) {
        if (a.blended) continue;
        a.groupDepth = a.depth;
        // Items at depths 5 and 20 that share a group both get 5, so the whole group precedes a
        // lone item at 10 in the same queue. Only groupDepth is written and only depth read, so
        // the loop order doesn't matter.
        for (const DrawItem& b : items)
            if (!b.blended && sameGroup(a, b)) a.groupDepth = std::min(a.groupDepth, b.depth);
    }
}

}  // namespace

// Items are collected in (order, submesh) order, so ending each key with
// them gives what a stable sort would, without its scratch buffer.
void sortDrawItems(std::vector<DrawItem>& items) {
    // Must come before the sort, whose comparison reads groupDepth.
    setGroupDepths(items);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.blended != b.blended) return !a.blended;   // opaque first
        // Program, texture and material precede order so that groups of equal depth don't
        // interleave. The pointers only keep equal ones together; which address comes first means
        // nothing.
        if (!a.blended)
            return std::make_tuple(a.queue, a.groupDepth, static_cast<int>(a.program), a.texture, a.material, a.order,
                                   a.submesh) < std::make_tuple(b.queue, b.groupDepth, static_cast<int>(b.program),
                                                                b.texture, b.material, b.order, b.submesh);
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.depth != b.depth) return a.depth > b.depth;
        return std::make_tuple(a.order, a.submesh) < std::make_tuple(b.order, b.submesh);
    });
}

}  // namespace eng
