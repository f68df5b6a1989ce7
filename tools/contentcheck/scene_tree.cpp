#include "tools/contentcheck/scene_tree.hpp"

#include <cstdint>
#include <cstring>
#include <functional>

namespace cc {

namespace {

// The JSON part of a .glb file (or the whole text of a .gltf).
std::optional<Json> gltfJson(const std::filesystem::path& file) {
    auto bytes = ContentFiles::read(file);
    if (!bytes) return std::nullopt;
    const std::string& b = *bytes;
    if (b.size() >= 20 && b.compare(0, 4, "glTF") == 0) {
        uint32_t len = 0, type = 0;
        std::memcpy(&len, b.data() + 12, 4);
        std::memcpy(&type, b.data() + 16, 4);
        if (type != 0x4E4F534Au || 20 + size_t(len) > b.size()) return std::nullopt;
        return Json::parse(b.substr(20, len), nullptr, false);
    }
    return Json::parse(b, nullptr, false);
}

std::unique_ptr<Node> gltfNode(const Json& doc, int index, int depth) {
    auto n = std::make_unique<Node>();
    const Json& nodes = doc["nodes"];
    if (index < 0 || index >= int(nodes.size()) || depth > 64) return n;
    const Json& j = nodes[index];
    n->name = j.value("name", "node" + std::to_string(index));
    if (j.contains("translation") && j["translation"].is_array() && j["translation"].size() == 3)
        for (int k = 0; k < 3; ++k) n->position[k] = j["translation"][k].get<float>();
    if (j.contains("mesh") && doc.contains("meshes")) {
        const int m = j["mesh"].get<int>();
        if (m >= 0 && m < int(doc["meshes"].size())) n->materialSlots = int(doc["meshes"][m]["primitives"].size());
    }
    if (j.contains("children"))
        for (auto& c : j["children"]) {
            auto child = gltfNode(doc, c.get<int>(), depth + 1);
            child->parent = n.get();
            n->children.push_back(std::move(child));
        }
    return n;
}

std::unique_ptr<Node> modelFromGltf(const Json& doc, const std::string& rootName) {
    std::vector<int> roots;
    if (doc.contains("scenes") && !doc["scenes"].empty()) {
        const int s = doc.value("scene", 0);
        for (auto& r : doc["scenes"][s].value("nodes", Json::array())) roots.push_back(r.get<int>());
    }
    std::unique_ptr<Node> root;
    if (roots.size() == 1) {
        root = gltfNode(doc, roots[0], 0);
    } else {
        root = std::make_unique<Node>();
        for (int r : roots) {
            auto c = gltfNode(doc, r, 1);
            c->parent = root.get();
            root->children.push_back(std::move(c));
        }
    }
    root->name = rootName;
    for (auto& a : doc.value("animations", Json::array())) root->modelClips.push_back(a.value("name", ""));
    return root;
}

}  // namespace

const Json* Node::component(std::string_view type) const {
    for (auto& c : components)
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}

Node* Node::child(std::string_view n) const {
    if (n == "..") return parent;
    if (!n.empty() && n[0] == '#') {
        const size_t i = std::strtoul(std::string(n.substr(1)).c_str(), nullptr, 10);
        return i < children.size() ? children[i].get() : nullptr;
    }
    for (auto& c : children)
        if (c->name == n) return c.get();
    return nullptr;
}

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        at = at->child(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(at);
}

bool SceneTree::load(std::string_view path) {
    auto file = files_.find(path, {".json", ""});
    if (!file) {
        report_.missing("scene file " + std::string(path) + ".json");
        return false;
    }
    auto text = ContentFiles::read(*file);
    Json doc = Json::parse(text ? *text : std::string(), nullptr, false);
    if (doc.is_discarded()) {
        report_.wrong("scene file " + file->string() + " is not valid JSON");
        return false;
    }
    const Json& entries = doc.is_object() && doc.contains("objects") ? doc["objects"] : doc;
    if (entries.is_array())
        for (auto& e : entries) readObject(e, nullptr, roots_, 0);
    else
        readObject(entries, nullptr, roots_, 0);
    return true;
}

void SceneTree::readObject(const Json& e, Node* parent, std::vector<std::unique_ptr<Node>>& into, int depth) {
    if (!e.is_object() || depth > 64) return;
    std::unique_ptr<Node> n;
    if (e.contains("prefab")) {
        const std::string p = e.value("prefab", "");
        n = loadModel(p);
        if (!n) {
            report_.missing("prefab resource " + p + " (used by the scene" +
                            (parent ? " under " + parent->path() : std::string()) + ")");
            n = std::make_unique<Node>();
            n->name = p.substr(p.rfind('/') + 1);
        }
    } else {
        n = std::make_unique<Node>();
    }
    if (e.contains("name")) n->name = e.value("name", "");
    n->tag = e.value("tag", n->tag);
    n->layer = e.value("layer", n->layer);
    n->active = e.value("active", n->active);
    if (e.contains("position") && e["position"].is_array() && e["position"].size() == 3)
        for (int k = 0; k < 3; ++k)
            if (e["position"][k].is_number()) n->position[k] = e["position"][k].get<float>();
    n->parent = parent;
    for (auto& c : e.value("components", Json::array())) n->components.push_back(c);
    Node* self = n.get();
    into.push_back(std::move(n));
    for (auto& c : e.value("children", Json::array())) readObject(c, self, self->children, depth + 1);
}

std::unique_ptr<Node> SceneTree::loadModel(std::string_view path) const {
    auto file = files_.model(path);
    if (!file) return nullptr;
    const std::string stem = std::string(path.substr(path.rfind('/') + 1));
    if (file->extension() == ".json") {
        // A prefab scene file with one root.
        Report sub;
        SceneTree t(files_, sub);
        if (!t.load(std::string(path)) || t.roots_.empty()) return nullptr;
        auto root = std::move(t.roots_.front());
        root->parent = nullptr;
        return root;
    }
    auto doc = gltfJson(*file);
    if (!doc || doc->is_discarded() || !doc->is_object()) return nullptr;
    return modelFromGltf(*doc, stem);
}

Node* SceneTree::byPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

std::vector<Node*> SceneTree::all() const {
    std::vector<Node*> out;
    std::function<void(Node*)> walk = [&](Node* n) {
        out.push_back(n);
        for (auto& c : n->children) walk(c.get());
    };
    for (auto& r : roots_) walk(r.get());
    return out;
}

Node* SceneTree::byName(std::string_view name, bool includeHidden) const {
    for (Node* n : all())
        if (n->name == name && (includeHidden || n->activeInHierarchy())) return n;
    return nullptr;
}

Node* SceneTree::lookup(std::string_view name) const {
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos) return byName(name, true);
    if (Node* n = byPath(name)) return n;
    // "name/rest": the first part found anywhere by name.
    Node* first = byName(name.substr(0, slash), true);
    return first ? first->find(name.substr(slash + 1)) : nullptr;
}

}  // namespace cc
