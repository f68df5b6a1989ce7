#pragma once
// The scene file read the way the game reads it, without running it: the
// engine's own scene loader builds the objects (prefab instances expanded
// from their model or prefab resources by the engine's Resources), and the
// engine's own lookups find them, so the check and the game cannot disagree
// on what a name means. Every component is kept as its settings (the game's
// classes are not run). A Node mirrors each engine object for the checks:
// names, tags, layers, active flags, component settings and children.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentcheck/content_files.hpp"
#include "tools/contentcheck/report.hpp"

namespace eng {
class GameObject;
}

namespace cc {

using Json = nlohmann::json;

struct Node {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    Node* parent = nullptr;
    std::vector<Json> components;            // settings objects, "type" included
    std::vector<std::unique_ptr<Node>> children;
    float position[3] = {0, 0, 0};           // local position
    int materialSlots = 0;                   // a model's mesh: its material slots
    std::vector<std::string> modelClips;     // a model's clips (on its root)

    bool activeInHierarchy() const { return active && (!parent || parent->activeInHierarchy()); }
    std::string path() const { return parent ? parent->path() + "/" + name : name; }
    const Json* component(std::string_view type) const;
    Node* child(std::string_view name) const;
    // "a/b/c" under this object; "#n" picks the n-th child, ".." the parent.
    Node* find(std::string_view path) const;
};

class SceneTree {
public:
    SceneTree(const ContentFiles& files, Report& report);
    ~SceneTree();

    // Reads the scene file `path` (relative to the content folder, no
    // extension) with the engine's loader. What the loader logs while reading
    // it (a missing prefab, a malformed key…) is reported, one line each.
    bool load(std::string_view path);

    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // "a/b/c" from a root: the engine's Scene::findByPath ("#n" and "..",
    // which the game spells as child indices, are walked here).
    Node* byPath(std::string_view path) const;
    // Scene-wide find by name, first in scene order: the engine's Scene::find
    // (active objects only), or with `includeHidden` hidden objects too.
    Node* byName(std::string_view name, bool includeHidden) const;
    // A path when it holds "/", otherwise a name (hidden objects included).
    Node* lookup(std::string_view name) const;
    std::vector<Node*> all() const;

    // A model resource's object tree as the engine's Resources builds it
    // (glTF nodes, or a prefab scene file); nullptr when missing or unreadable.
    std::unique_ptr<Node> loadModel(std::string_view path) const;

private:
    struct Engine;
    std::unique_ptr<Node> mirror(const eng::GameObject& object, Node* parent, bool remember) const;
    Node* nodeOf(const eng::GameObject* object) const;

    const ContentFiles& files_;
    Report& report_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::unique_ptr<Node>> roots_;
    mutable std::map<const eng::GameObject*, Node*> nodes_;
};

}  // namespace cc
