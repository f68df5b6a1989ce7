/*
 * Walks the scene's objects and checks that the resources their components name exist: materials,
 * mesh models, sprite textures, sounds and clip files. The component's "type" decides which
 * settings are looked at. An empty or absent setting counts as nothing to load and is not
 * reported.
 */
#include "tools/contentcheck/scene_resources.hpp"

#include <functional>

#include "tools/contentcheck/clips.hpp"

namespace cc {

namespace {

// Reads both the single "material" and the "materials" list, so a component may use either or
// both; entries that aren't text are passed over.
void materials(const Node& n, const Json& c, const ContentFiles& files, Report& report) {
    std::vector<std::string> paths;
    if (c.contains("material") && c["material"].is_string()) paths.push_back(c["material"].get<std::string>());
    for (auto& m : c.value("materials", Json::array()))
        if (m.is_string()) paths.push_back(m.get<std::string>());
    for (auto& p : paths)
        if (!files.material(p))
            report.missing("material " + p + " (" + c.value("type", "") + " on \"" + n.path() + "\")");
}

void mesh(const Node& n, const Json& c, const SceneTree& scene, Report& report) {
    const std::string m = c.value("mesh", "");
    // "quad" and "cube" name no model file, so there is nothing to look up.
    if (m.empty() || m == "quad" || m == "cube") return;
    // "a/b#Arm" means node Arm inside model a/b. Without a "#", substr takes the whole text and
    // the model's existence is all that is checked.
    const size_t hash = m.find('#');
    auto model = scene.loadModel(m.substr(0, hash));
    if (!model) {
        report.missing("mesh model " + m.substr(0, hash) + " (MeshRenderer on \"" + n.path() + "\")");
        return;
    }
    if (hash == std::string::npos) return;
    const std::string name = m.substr(hash + 1);
    bool found = false;
    // A std::function because the lambda has to call itself; the model's root node is compared as
    // well.
    std::function<void(const Node&)> walk = [&](const Node& x) {
        if (x.name == name) found = true;
        for (auto& ch : x.children) walk(*ch);
    };
    walk(*model);
    if (!found) report.missing("mesh " + m + " (MeshRenderer on \"" + n.path() + "\")");
}

}  // namespace

void checkSceneResources(const SceneTree& scene, const ContentFiles& files, Report& report) {
    for (Node* n : scene.all()) {
        for (auto& c : n->components) {
            const std::string type = c.value("type", "");
            if (type == "MeshRenderer" || type == "SpriteRenderer" || type == "TextMesh" || type == "ParticleEmitter")
                materials(*n, c, files, report);
            if (type == "MeshRenderer") mesh(*n, c, scene, report);
            if (type == "SpriteRenderer") {
                const std::string s = c.value("sprite", "");
                if (!s.empty() && !files.texture(s))
                    report.missing("sprite texture " + s + " (on \"" + n->path() + "\")");
            }
            if (type == "AudioSource") {
                const std::string s = c.value("clip", "");
                if (!s.empty() && !files.sound(s)) report.missing("sound " + s + " (on \"" + n->path() + "\")");
            }
        }
        // The returned lists are dropped. A file already reported by checkNames gives the same
        // text, which Report keeps once.
        animationClips(*n, files, report);   // reports missing clip files
        animatorClips(*n, files, report);
    }
}

}  // namespace cc
