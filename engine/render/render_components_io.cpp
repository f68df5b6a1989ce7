/*
 * Turns the JSON settings of render components into live components, and steps the particle
 * emitters. registerRenderComponents ties each type name to a reader, which makes a component with
 * its defaults and overwrites the fields that the JSON gives. Readers of renderers collect
 * resource paths on the way and end in finishRenderer, which adds the material paths and loads
 * everything through the RenderAssets of the scene's RenderContext. A resource that fails to load
 * leaves a null slot, and the reader still returns its component.
 */
#include "engine/render/render_components_io.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/render/shape_layout.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fit_width.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

// The flag is set only when the read succeeds, so a component without the key keeps its own
// default.
void readEnabled(const JsonFields& f, Component& c) {
    if (bool on = true; f.read("enabled", on)) c.setEnabled(on);
}

// The position in the returned list is the material slot. A single "material" goes after the list:
// with "materials" [a, b] and "material" c, c lands in slot 2.
std::vector<std::string> readMaterialPaths(const JsonFields& f) {
    std::vector<std::string> paths;
    f.read("materials", paths);
    if (std::string path; f.read("material", path)) paths.push_back(path);
    return paths;
}

// Searches depth first, an object before its children, and stops at the first match. An empty
// meshName accepts the first mesh met; otherwise the name may be that of the object or of the mesh
// itself.
MeshPtr findMesh(const GameObject& o, std::string_view meshName) {
    if (auto* mr = o.getComponent<MeshRenderer>(); mr && mr->mesh)
        if (meshName.empty() || o.name() == meshName || mr->mesh->name == meshName) return mr->mesh;
    for (const auto& ch : o.children())
        if (MeshPtr m = findMesh(*ch, meshName)) return m;
    return nullptr;
}

// Splits the path at the first '#': "FBX/x#body" asks for mesh "body" in model "FBX/x". Without a
// '#', or with nothing after it, meshName is empty and findMesh takes the model's first mesh. The
// mesh returned is shared with the prefab, not copied, so a change to its data shows in both.
MeshPtr loadMesh(const std::string& path, RenderAssets& res) {
    const size_t hash = path.find('#');
    const std::string model = path.substr(0, hash);
    const std::string meshName = hash == std::string::npos ? std::string() : path.substr(hash + 1);
    const GameObject* prefab = res.loadPrefab(model);
    if (!prefab) return nullptr;   // resources logged it
    MeshPtr m = findMesh(*prefab, meshName);
    if (!m) Log::error("MeshRenderer: model \"" + model + "\" has no mesh \"" + meshName + "\"; mesh left empty");
    return m;
}

// The resources a renderer's settings name by path.
struct RendererPaths {
    std::vector<std::string> materials;
    std::string mesh;     // "FBX/x#meshName"
    std::string sprite;   // texture path
    // Lets loadResources return before it looks for a loader, so a renderer that names no resource
    // logs nothing in a scene without one.
    bool empty() const { return materials.empty() && mesh.empty() && sprite.empty(); }
};

// Loads `paths` into `r` through the loader of the scene being read into.
// With no loader (a scene nobody provided one for) nothing is loaded and one
// line says so.
void loadResources(Renderer3D& r, const RendererPaths& paths, LoadContext& ctx) {
    if (paths.empty()) return;
    const std::string where = "\"" + ctx.fileName + "\"";
    const auto* rc = ctx.services().find<RenderContext>();
    // A scene with no RenderContext and a context with no loader are handled alike.
    RenderAssets* res = rc ? rc->assets : nullptr;
    if (!res) {
        Log::error(std::string(r.typeName()) + " in " + where +
                   ": no resources to load from in this scene; its materials, mesh and sprite stay empty");
        return;
    }
    for (size_t i = 0; i < paths.materials.size(); ++i) {
        MaterialPtr m = res->loadMaterial(paths.materials[i]);
        if (!m)
            Log::error(std::string(r.typeName()) + " in " + where + ": no material \"" + paths.materials[i] +
                       "\"; slot left empty");
        // A failed load is stored as null too, so the materials after it keep their slot numbers:
        // if the first of two is missing, the second still goes to slot 1.
        r.setSharedMaterial(std::move(m), i);
    }
    // The renderer's actual type decides which paths count; a mesh path matters only to a
    // MeshRenderer, a sprite path only to a SpriteRenderer.
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r); mr && !paths.mesh.empty()) mr->mesh = loadMesh(paths.mesh, *res);
    if (auto* sr = dynamic_cast<SpriteRenderer*>(&r); sr && !paths.sprite.empty()) {
        sr->sprite = res->loadTexture(paths.sprite);
        if (!sr->sprite) Log::error("SpriteRenderer in " + where + ": no texture \"" + paths.sprite + "\"; sprite left empty");
    }
}

std::unique_ptr<Component> readCamera(const Json& j, LoadContext& ctx) {
    auto c = std::make_unique<Camera>();
    const JsonFields f = componentFields(j, ctx);
    readEnabled(f, *c);
    f.read("fieldOfView", c->fieldOfView);
    f.read("orthographic", c->orthographic);
    f.read("orthographicSize", c->orthographicSize);
    f.read("nearClip", c->nearClip);
    f.read("farClip", c->farClip);
    f.read("depth", c->depth);
    f.read("cullingMask", c->cullingMask);
    // Read after "cullingMask", so a valid layer list replaces the bits given there. The list
    // counts as a whole: one layer out of range leaves the mask as it was. An empty list passes
    // the check and gives mask 0.
    if (std::vector<int> layers; f.read("cullingLayers", layers)) {
        const auto isLayer = [](int l) { return l >= 0 && l <= GameObject::kMaxLayer; };
        if (std::all_of(layers.begin(), layers.end(), isLayer)) {
            c->cullingMask = 0;
            // One bit per layer: [0, 3] gives 1 | 8 = 9. The range check above also keeps the
            // shift from being negative.
            for (int l : layers) c->cullingMask |= 1u << l;
        } else {
            f.fault("cullingLayers", "holds a layer outside 0 to 31");
        }
    }
    f.read("rect", c->rect);
    f.readChoice("clearFlags", c->clearFlags,
                 {{"skybox", ClearFlags::Skybox}, {"solidColor", ClearFlags::SolidColor},
                  {"depthOnly", ClearFlags::DepthOnly}, {"nothing", ClearFlags::Nothing}});
    f.read("backgroundColor", c->backgroundColor);
    return c;
}

std::unique_ptr<Component> readCameraFitWidth(const Json& j, LoadContext& ctx) {
    auto c = std::make_unique<CameraFitWidth>();
    const JsonFields f = componentFields(j, ctx);
    readEnabled(f, *c);
    f.read("width", c->width);
    return c;
}

// One entry of a variant: what it sets on the object at `path`.
bool readLayoutEntry(const std::string& path, const Json& j, const JsonFields& owner, ShapeLayout::Entry& e) {
    // The path becomes part of the location text, so messages about this entry can name the object
    // it belongs to.
    const JsonFields f(j, owner.where() + ", \"" + path + "\"");
    e.path = path;
    if (Vec3 v; f.read("position", v)) e.position = v;
    if (Vec3 v; f.read("scale", v)) e.scale = v;
    if (Rect r; f.read("rect", r)) e.rect = r;
    // False tells the caller that the entry would change nothing, so it can report and drop it.
    return e.position || e.scale || e.rect;
}

// Builds the variants in file order, which ShapeLayout relies on when it picks the first one that
// fits. Bad input costs only the smallest part around it: an entry that sets nothing is skipped
// alone, a variant without a usable maxAspect is skipped whole, and the others still load.
std::unique_ptr<Component> readShapeLayout(const Json& j, LoadContext& ctx) {
    auto c = std::make_unique<ShapeLayout>();
    const JsonFields f = componentFields(j, ctx);
    readEnabled(f, *c);
    if (!f.has("variants")) return c;
    if (!f.at("variants").is_array()) {
        f.fault("variants", "is not a list", "no variants");
        return c;
    }
    for (const Json& v : f.at("variants")) {
        const JsonFields vf(v, f.where() + ", variant");
        ShapeLayout::Variant variant;
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values.
        if (!vf.read("maxAspect", variant.maxAspect) || !(variant.maxAspect > 0)) {
            vf.fault("maxAspect", "is missing or not above 0", "variant skipped");
            continue;
        }
        if (vf.has("objects") && vf.at("objects").is_object())
            for (const auto& [path, entry] : vf.at("objects").items()) {
                ShapeLayout::Entry e;
                if (readLayoutEntry(path, entry, vf, e)) variant.entries.push_back(std::move(e));
                else vf.fault(path, "sets no position, scale or rect", "entry skipped");
            }
        // A variant without "objects" is kept with no entries. When it is chosen, every object it
        // covers simply has its authored state.
        c->variants.push_back(std::move(variant));
    }
    return c;
}

// The settings every renderer shares; the resources they name load at once.
template <class R>
std::unique_ptr<Component> finishRenderer(std::unique_ptr<R> r, const JsonFields& f, LoadContext& ctx,
                                          RendererPaths paths = {}) {
    readEnabled(f, *r);
    // Replaces whatever materials the caller passed in; readers fill in only the mesh or sprite
    // path.
    paths.materials = readMaterialPaths(f);
    // Runs while r still has its concrete type behind the base reference, which loadResources
    // needs for its casts.
    loadResources(*r, paths, ctx);
    return r;
}

std::unique_ptr<Component> readMeshRenderer(const Json& j, LoadContext& ctx) {
    auto r = std::make_unique<MeshRenderer>();
    const JsonFields f = componentFields(j, ctx);
    RendererPaths paths;
    const std::string mesh = f.get("mesh", std::string());
    // Built-in names win over model paths, so "cube" never reaches the loader. An empty name
    // matches no primitive and leaves paths.mesh empty, so no mesh is loaded and nothing is logged
    // about it.
    if (MeshPtr prim = makePrimitiveMesh(mesh)) r->mesh = std::move(prim);
    else paths.mesh = mesh;
    return finishRenderer(std::move(r), f, ctx, std::move(paths));
}

std::unique_ptr<Component> readSpriteRenderer(const Json& j, LoadContext& ctx) {
    auto r = std::make_unique<SpriteRenderer>();
    const JsonFields f = componentFields(j, ctx);
    RendererPaths paths;
    f.read("sprite", paths.sprite);
    f.read("color", r->color);
    f.read("size", r->size);
    return finishRenderer(std::move(r), f, ctx, std::move(paths));
}

std::unique_ptr<Component> readTextMesh(const Json& j, LoadContext& ctx) {
    auto t = std::make_unique<TextMesh>();
    const JsonFields f = componentFields(j, ctx);
    f.read("text", t->text);
    f.read("font", t->style.font);
    f.read("fontSize", t->style.fontSize);
    f.read("characterSize", t->style.characterSize);
    f.read("lineSpacing", t->style.lineSpacing);
    f.readChoice("anchor", t->style.anchor,
                 {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                  {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                  {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                  {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                  {"LowerRight", TextAnchor::LowerRight}});
    f.readChoice("alignment", t->style.alignment,
                 {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    f.read("color", t->color);
    // Text names no mesh or sprite, so the default empty paths are enough; only materials are
    // added.
    return finishRenderer(std::move(t), f, ctx);
}

// Values go in unchecked and as written; simulate and emit work with them each frame. Playing
// doesn't start here but in awake, which reads playOnAwake.
std::unique_ptr<Component> readParticleEmitter(const Json& j, LoadContext& ctx) {
    auto p = std::make_unique<ParticleEmitter>();
    const JsonFields f = componentFields(j, ctx);
    f.read("rate", p->rate);
    f.read("duration", p->duration);
    f.read("loop", p->loop);
    f.read("playOnAwake", p->playOnAwake);
    f.read("lifetime", p->lifetime);
    f.read("speed", p->speed);
    f.read("startSize", p->startSize);
    f.read("spreadDegrees", p->spreadDegrees);
    f.read("maxParticles", p->maxParticles);
    f.read("startColor", p->startColor);
    f.read("gravity", p->gravity);
    return finishRenderer(std::move(p), f, ctx);
}

}  // namespace

void simulateParticles(Scene& scene, float dt) {
    scene.forEach<ParticleEmitter>([dt](ParticleEmitter& p) {
        // A disabled emitter is frozen, not stopped: its particles, play time and carry stay as
        // they are until it is enabled again.
        if (p.enabled()) p.simulate(dt);
    });
}

// The strings are the type names that scene files use, so renaming one breaks the files that hold
// it.
void registerRenderComponents(ComponentTypes& types) {
    types.add("Camera", readCamera);
    types.add("CameraFitWidth", readCameraFitWidth);
    types.add("ShapeLayout", readShapeLayout);
    types.add("MeshRenderer", readMeshRenderer);
    types.add("SpriteRenderer", readSpriteRenderer);
    types.add("TextMesh", readTextMesh);
    types.add("ParticleEmitter", readParticleEmitter);
}

}  // namespace eng
