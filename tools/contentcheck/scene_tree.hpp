#pragma once
// The scene file read the way the game will see it, without running it:
// objects with names, tags, layers, active flags, component settings and
// children, prefab instances expanded from their model (glTF node tree) or
// prefab (scene file) resources. Enough to answer "does the game find this?".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentcheck/content_files.hpp"
#include "tools/contentcheck/report.hpp"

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
    float position[3] = {0, 0, 0};           // local position as authored
    int materialSlots = 0;                   // glTF: primitives of the node's mesh
    std::vector<std::string> modelClips;     // glTF: animation names (on a model's root)

    bool activeInHierarchy() const { return active && (!parent || parent->activeInHierarchy()); }
    std::string path() const { return parent ? parent->path() + "/" + name : name; }
    const Json* component(std::string_view type) const;
    Node* child(std::string_view name) const;
    // "a/b/c" under this object; "#n" picks the n-th child, ".." the parent.
    Node* find(std::string_view path) const;
};

class SceneTree {
public:
    SceneTree(const ContentFiles& files, Report& report) : files_(files), report_(report) {}

    // Reads the scene file `path` (relative to the content folder, no extension).
    bool load(std::string_view path);

    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    // "a/b/c" from a root ("#n" picks a child by position).
    Node* byPath(std::string_view path) const;
    // Scene-wide find by name: first in scene order, hidden objects included
    // when `includeHidden`.
    Node* byName(std::string_view name, bool includeHidden) const;
    // A path when it holds "/", otherwise a name (hidden objects included).
    Node* lookup(std::string_view name) const;
    std::vector<Node*> all() const;

    // A model resource's object tree (glTF node names, or a prefab scene file); nullptr when missing.
    std::unique_ptr<Node> loadModel(std::string_view path) const;

private:
    void readObject(const Json& e, Node* parent, std::vector<std::unique_ptr<Node>>& into, int depth);

    const ContentFiles& files_;
    Report& report_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace cc
