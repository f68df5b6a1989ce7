#include "engine/render/render_components_io.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fit_width.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/world/world.hpp"

namespace eng {

namespace {

Vec2 readVec2(const Json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 2) return fallback;
    return Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
}

Vec3 readVec3(const Json& j, const char* key, Vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

Color readColor(const Json& j, const char* key, Color fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    return Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                 it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

template <class T>
void readValue(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = it->get<T>();
}

void readEnabled(const Json& j, Component& c) { c.setEnabled(j.value("enabled", true)); }

void readMaterialPaths(const Json& j, Renderer3D& r) {
    if (auto it = j.find("materials"); it != j.end() && it->is_array())
        for (const Json& p : *it) r.materialPaths.push_back(p.get<std::string>());
    if (auto it = j.find("material"); it != j.end() && it->is_string()) r.materialPaths.push_back(it->get<std::string>());
}

MeshPtr findMesh(const GameObject& o, std::string_view meshName) {
    if (auto* mr = o.getComponent<MeshRenderer>(); mr && mr->mesh)
        if (meshName.empty() || o.name() == meshName || mr->mesh->name == meshName) return mr->mesh;
    for (const auto& ch : o.children())
        if (MeshPtr m = findMesh(*ch, meshName)) return m;
    return nullptr;
}

MeshPtr loadMesh(const std::string& path, Resources& res) {
    const size_t hash = path.find('#');
    const std::string model = path.substr(0, hash);
    const std::string meshName = hash == std::string::npos ? std::string() : path.substr(hash + 1);
    const GameObject* prefab = res.loadPrefab(model);
    if (!prefab) return nullptr;   // resources logged it
    MeshPtr m = findMesh(*prefab, meshName);
    if (!m) Log::error("MeshRenderer: model \"" + model + "\" has no mesh \"" + meshName + "\"; mesh left empty");
    return m;
}

// `where` names the renderer in log lines (its object path or its file).
void resolveOne(Renderer3D& r, Resources& res, const std::string& where) {
    for (size_t i = 0; i < r.materialPaths.size(); ++i) {
        MaterialPtr m = res.loadMaterial(r.materialPaths[i]);
        if (!m) Log::error(std::string(r.typeName()) + " in " + where + ": no material \"" + r.materialPaths[i] + "\"; slot left empty");
        r.setSharedMaterial(std::move(m), i);
    }
    r.materialPaths.clear();
    if (auto* mr = dynamic_cast<MeshRenderer*>(&r); mr && !mr->meshPath.empty()) {
        mr->mesh = loadMesh(mr->meshPath, res);
        mr->meshPath.clear();
    }
    if (auto* sr = dynamic_cast<SpriteRenderer*>(&r); sr && !sr->spritePath.empty()) {
        sr->sprite = res.loadTexture(sr->spritePath);
        if (!sr->sprite) Log::error("SpriteRenderer in " + where + ": no texture \"" + sr->spritePath + "\"; sprite left empty");
        sr->spritePath.clear();
    }
}

template <class T>
T parseEnum(const Json& j, const char* key, std::initializer_list<std::pair<const char*, T>> names, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return fallback;
    const std::string v = toLower(it->get<std::string>());
    for (const auto& [name, value] : names)
        if (toLower(name) == v) return value;
    Log::warning(std::string("unknown ") + key + " \"" + it->get<std::string>() + "\"; default kept");
    return fallback;
}

std::unique_ptr<Component> readCamera(const Json& j, LoadContext&) {
    auto c = std::make_unique<Camera>();
    readEnabled(j, *c);
    readValue(j, "fieldOfView", c->fieldOfView);
    readValue(j, "orthographic", c->orthographic);
    readValue(j, "orthographicSize", c->orthographicSize);
    readValue(j, "nearClip", c->nearClip);
    readValue(j, "farClip", c->farClip);
    readValue(j, "depth", c->depth);
    readValue(j, "cullingMask", c->cullingMask);
    if (auto it = j.find("cullingLayers"); it != j.end() && it->is_array()) {
        c->cullingMask = 0;
        for (const Json& l : *it) c->cullingMask |= 1u << (l.get<int>() & 31);
    }
    if (auto it = j.find("rect"); it != j.end() && it->is_array() && it->size() == 4)
        c->rect = Rect{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    c->clearFlags = parseEnum(j, "clearFlags",
                              {{"skybox", ClearFlags::Skybox}, {"solidColor", ClearFlags::SolidColor},
                               {"depthOnly", ClearFlags::DepthOnly}, {"nothing", ClearFlags::Nothing}},
                              c->clearFlags);
    c->backgroundColor = readColor(j, "backgroundColor", c->backgroundColor);
    return c;
}

std::unique_ptr<Component> readCameraFitWidth(const Json& j, LoadContext&) {
    auto c = std::make_unique<CameraFitWidth>();
    readEnabled(j, *c);
    readValue(j, "width", c->width);
    return c;
}

// The settings every renderer shares; resources load at once when the file
// is read into a world.
template <class R>
std::unique_ptr<Component> finishRenderer(std::unique_ptr<R> r, const Json& j, LoadContext& ctx) {
    readEnabled(j, *r);
    readMaterialPaths(j, *r);
    if (World* w = ctx.world()) resolveOne(*r, w->resources(), "\"" + ctx.fileName + "\"");
    return r;
}

std::unique_ptr<Component> readMeshRenderer(const Json& j, LoadContext& ctx) {
    auto r = std::make_unique<MeshRenderer>();
    const std::string mesh = j.value("mesh", std::string());
    if (MeshPtr prim = makePrimitiveMesh(mesh)) r->mesh = std::move(prim);
    else r->meshPath = mesh;
    return finishRenderer(std::move(r), j, ctx);
}

std::unique_ptr<Component> readSpriteRenderer(const Json& j, LoadContext& ctx) {
    auto r = std::make_unique<SpriteRenderer>();
    r->spritePath = j.value("sprite", std::string());
    r->color = readColor(j, "color", r->color);
    r->size = readVec2(j, "size", r->size);
    return finishRenderer(std::move(r), j, ctx);
}

std::unique_ptr<Component> readTextMesh(const Json& j, LoadContext& ctx) {
    auto t = std::make_unique<TextMesh>();
    readValue(j, "text", t->text);
    readValue(j, "font", t->style.font);
    readValue(j, "fontSize", t->style.fontSize);
    readValue(j, "characterSize", t->style.characterSize);
    readValue(j, "lineSpacing", t->style.lineSpacing);
    t->style.anchor = parseEnum(j, "anchor",
                                {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}},
                                t->style.anchor);
    t->style.alignment = parseEnum(j, "alignment",
                                   {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
                                    {"Right", TextAlignment::Right}},
                                   t->style.alignment);
    t->color = readColor(j, "color", t->color);
    return finishRenderer(std::move(t), j, ctx);
}

std::unique_ptr<Component> readParticleEmitter(const Json& j, LoadContext& ctx) {
    auto p = std::make_unique<ParticleEmitter>();
    readValue(j, "rate", p->rate);
    readValue(j, "duration", p->duration);
    readValue(j, "loop", p->loop);
    readValue(j, "playOnAwake", p->playOnAwake);
    readValue(j, "lifetime", p->lifetime);
    readValue(j, "speed", p->speed);
    readValue(j, "startSize", p->startSize);
    readValue(j, "spreadDegrees", p->spreadDegrees);
    readValue(j, "maxParticles", p->maxParticles);
    p->startColor = readColor(j, "startColor", p->startColor);
    p->gravity = readVec3(j, "gravity", p->gravity);
    return finishRenderer(std::move(p), j, ctx);
}

}  // namespace

void resolveRenderResources(GameObject& root, Resources& resources) {
    for (Renderer3D* r : root.getComponents<Renderer3D>()) resolveOne(*r, resources, "\"" + root.path() + "\"");
    for (const auto& ch : root.children()) resolveRenderResources(*ch, resources);
}

void simulateParticles(Scene& scene, float dt) {
    scene.forEach<ParticleEmitter>([dt](ParticleEmitter& p) {
        if (p.enabled()) p.simulate(dt);
    });
}

void registerRenderComponents(ComponentTypes& types) {
    types.add("Camera", readCamera);
    types.add("CameraFitWidth", readCameraFitWidth);
    types.add("MeshRenderer", readMeshRenderer);
    types.add("SpriteRenderer", readSpriteRenderer);
    types.add("TextMesh", readTextMesh);
    types.add("ParticleEmitter", readParticleEmitter);
}

}  // namespace eng
