/*
 * Runs scene text through the engine's own loader into a private engine scene, then copies the
 * resulting objects into a parallel tree of Nodes. While the roots are copied, a map from engine
 * object to Node is filled, so that a query can run on the engine scene and still answer with a
 * Node. Queries therefore find nothing until a load has succeeded. Models take the same copying
 * path but stay out of the map, and the caller owns the tree it gets.
 */
#include "tools/contentcheck/scene_tree.hpp"

#include <cstdlib>
#include <functional>

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"

namespace cc {

namespace {

// A component of any type, kept as the settings the file gives it.
class Settings : public eng::ComponentOf<Settings> {
public:
    static constexpr const char* kTypeName = "Settings";
    explicit Settings(Json s) : settings(std::move(s)) {}
    Json settings;
};

}  // namespace

// The engine's side: component types that keep settings, the resources the
// game loads prefabs and models with, and the scene the file is read into.
struct SceneTree::Engine {
    // Members are destroyed in reverse order, so the scene goes first, then the resources, and
    // last the types whose address the resources hold.
    eng::ComponentTypes types;
    eng::Resources resources;
    eng::Scene scene;

    explicit Engine(const std::filesystem::path& root) : resources(root, &types) {
        types.setFallback([](const Json& s, eng::LoadContext&) -> std::unique_ptr<eng::Component> {
            return std::make_unique<Settings>(s);
        });
        // The lambda keeps this pointer, so an Engine must not move; the tree holds it through a
        // unique_ptr.
        types.setPrefabLoader([this](std::string_view path) { return resources.loadPrefab(path); });
    }
};

const Json* Node::component(std::string_view type) const {
    // The first match wins. The is_object test must come first, because value() throws on JSON
    // that is not an object.
    for (auto& c : components)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

Node* Node::child(std::string_view n) const {
    if (n == "..") return parent;
    if (!n.empty() && n[0] == '#') {
        // Indices count from 0, so "#2" gives children[2]; one past the end gives nullptr.
        const size_t i = std::strtoul(std::string(n.substr(1)).c_str(), nullptr, 10);
        return i < children.size() ? children[i].get() : nullptr;
    }
    for (auto& c : children)
        if (c->name == n) return c.get();
    return nullptr;
}

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    // For "a/b" the first turn steps to child "a" and leaves "b"; the second finds no slash, steps
    // to "b" and empties the path. A failed step ends the walk with nullptr, and an empty path
    // returns this node.
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        at = at->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

SceneTree::SceneTree(const ContentFiles& files, Report& report)
    : files_(files), report_(report), engine_(std::make_unique<Engine>(files.root())) {}

// Defined here, where Engine is a complete type, because the unique_ptr has to delete it.
SceneTree::~SceneTree() = default;

bool SceneTree::load(std::string_view path) {
    auto file = files_.find(path, {".json", ""});
    if (!file) {
        report_.missing("scene file " + std::string(path) + ".json");
        return false;
    }
    auto text = ContentFiles::read(*file);
    if (!text || Json::parse(*text, nullptr, false).is_discarded()) {
        report_.wrong("scene file " + file->string() + " is not valid JSON");
        return false;
    }
    // Lines logged earlier are dropped first, so that the report below holds only what this load
    // logged.
    eng::Log::setEcho(false);
    eng::Log::clear();
    const auto made = eng::loadSceneText(*text, std::string(path) + ".json", engine_->scene, engine_->types);
    for (const std::string& line : eng::Log::lines()) report_.wrong("the game's loader: " + line);
    eng::Log::clear();
    for (eng::GameObject* root : made) roots_.push_back(mirror(*root, nullptr, true));
    return true;
}

std::unique_ptr<Node> SceneTree::mirror(const eng::GameObject& o, Node* parent, bool remember) const {
    auto n = std::make_unique<Node>();
    n->name = o.name();
    n->tag = o.tag();
    n->layer = o.layer();
    n->active = o.activeSelf();
    n->parent = parent;
    const eng::Vec3 p = o.localPosition();
    n->position[0] = p.x, n->position[1] = p.y, n->position[2] = p.z;
    for (const auto& c : o.components()) {
        // A renderer without a mesh matches no branch and leaves materialSlots at 0; with several
        // renderers the last one sets it.
        if (const auto* s = dynamic_cast<const Settings*>(c.get())) n->components.push_back(s->settings);
        else if (const auto* r = dynamic_cast<const eng::MeshRenderer*>(c.get()); r && r->mesh)
            n->materialSlots = static_cast<int>(r->sharedMaterials().size());
        else if (const auto* a = dynamic_cast<const eng::Animation*>(c.get()))
            n->modelClips = a->clipNames();
    }
    // The raw pointer stays good when the unique_ptr moves into its parent's list, since the Node
    // itself does not move.
    if (remember) nodes_[&o] = n.get();
    for (const auto& ch : o.children()) n->children.push_back(mirror(*ch, n.get(), remember));
    return n;
}

Node* SceneTree::nodeOf(const eng::GameObject* object) const {
    auto it = nodes_.find(object);
    return it == nodes_.end() ? nullptr : it->second;
}

std::unique_ptr<Node> SceneTree::loadModel(std::string_view path) const {
    if (!files_.model(path)) return nullptr;
    const eng::GameObject* prefab = engine_->resources.loadPrefab(path);
    eng::Log::clear();   // a damaged model is reported by the check that asked for it
    // Not remembered, because the map answers for scene objects and this tree may be freed by its
    // caller at any time.
    return prefab ? mirror(*prefab, nullptr, false) : nullptr;
}

Node* SceneTree::byPath(std::string_view path) const {
    const bool walked = path.find('#') != std::string_view::npos || path.find("..") != std::string_view::npos;
    if (!walked) return nodeOf(engine_->scene.findByPath(path));
    const size_t slash = path.find('/');
    // Several roots may share a name, so each is tried until one resolves the rest: "Room/#1" asks
    // every root called "Room" for its second child.
    for (auto& r : roots_)
        if (r->name == path.substr(0, slash))
            if (Node* n = slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1))) return n;
    return nullptr;
}

std::vector<Node*> SceneTree::all() const {
    std::vector<Node*> out;
    engine_->scene.forEachObject([&](eng::GameObject& o) {
        if (Node* n = nodeOf(&o)) out.push_back(n);
    });
    return out;
}

Node* SceneTree::byName(std::string_view name, bool includeHidden) const {
    if (!includeHidden) return nodeOf(engine_->scene.find(name));
    for (Node* n : all())
        if (n->name == name) return n;
    return nullptr;
}

Node* SceneTree::lookup(std::string_view name) const {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return byName(name, true);
    // The exact path from a root has priority. If it fails, only the first object with the leading
    // name is searched, not later ones of the same name.
    if (Node* n = byPath(name)) return n;
    // "name/rest": the first part found anywhere by name.
    Node* first = byName(name.substr(0, slash), true);
    return first ? first->find(name.substr(slash + 1)) : nullptr;
}

}  // namespace cc
