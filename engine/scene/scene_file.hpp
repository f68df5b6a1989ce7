#pragma once
// Scene and prefab files (JSON). A file is one object or a list of them:
//
//   { "objects": [
//       { "name": "Main Camera", "tag": "", "layer": 0, "active": true,
//         "position": [0, 1, -10], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Camera", "fieldOfView": 18 },
//                         { "type": "MainClass", "go_LeftMain": "UI/Levi panel holder/LeftMain" } ],
//         "children": [ … ] },
//       { "name": "Jakna", "prefab": "FBX/1_GEO_Odeca_Jakna01", "position": [0, 0, 0] } ] }
//
// "position"/"rotation"/"scale" are local; rotation is Euler degrees (or a
// quaternion [x, y, z, w]). Every key but "name" is optional. "prefab" puts a
// copy of a resource's object there (its own name unless "name" is given),
// with the listed keys applied on top. A component's other keys are its
// settings, read by the reader registered for its "type"; references to
// objects are paths from a root ("a/b/c") resolved once the whole file is in
// (first among the file's own top-level objects, then from the scene's roots).
//
// Failures: text that is not JSON, or JSON that is neither an object nor a
// list of them, loads nothing and logs one line naming the file. A value of
// the wrong kind (engine/core/json_read.hpp) logs one line naming the file,
// the object and the field, and the default stays. An entry that cannot be
// an object (no name, not a JSON object), an unknown component type, a
// component reader that fails, a missing prefab or a reference to no object
// logs one line naming the file and the object and skips that one thing.
//
// Prefabs: the loader asks LoadContext::prefabLoader for the prefab's object
// (the world sets it, through ComponentTypes::setPrefabLoader, to
// Resources::loadPrefab) and instantiates a copy. With no loader a "prefab"
// entry is logged and skipped.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_context.hpp"

namespace eng {

using PrefabLoader = std::function<const GameObject*(std::string_view path)>;

class LoadContext {
public:
    explicit LoadContext(Scene& scene) : scene_(scene) {}
    Scene& scene() const { return scene_; }
    // The services of the scene being read into: readers find the resource
    // loaders of their module there (see SceneContext).
    const SceneContext& services() const;
    // Gives the object of a prefab path, or nullptr; empty: no prefabs.
    PrefabLoader prefabLoader;
    // The object whose components are being read (for readers that want it).
    GameObject* object = nullptr;
    // The top-level objects read so far; references are resolved among them first.
    std::vector<GameObject*> roots;
    // Sets `slot` to the object at `path` once the file is loaded (nullptr and
    // one log line if there is none). An empty path leaves it null.
    void resolve(std::string path, std::function<void(GameObject*)> set);
    // Runs the pending resolutions; called by the loader.
    void finish();
    // The file being read, for error messages.
    std::string fileName;

private:
    Scene& scene_;
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending_;
};

using ComponentReader = std::function<std::unique_ptr<Component>(const Json& settings, LoadContext& ctx)>;

// Readers by component type name. The world registers the engine's own
// types; the game adds its components.
class ComponentTypes {
public:
    void add(std::string type, ComponentReader reader);
    // The reader of every type no reader was added for (a tool that keeps
    // settings without running the game's classes); none by default.
    void setFallback(ComponentReader reader) { fallback_ = std::move(reader); }
    bool has(std::string_view type) const;
    // nullptr when the type is unknown or the reader gave nothing.
    std::unique_ptr<Component> read(const Json& settings, LoadContext& ctx) const;

    // The prefab source every load with these types uses (set by the world).
    void setPrefabLoader(PrefabLoader loader) { prefabLoader_ = std::move(loader); }
    const PrefabLoader& prefabLoader() const { return prefabLoader_; }

    // The prefab loads in progress, outermost first. A prefab that (through
    // others) includes itself is cut off where it does; a chain of more than
    // kMaxPrefabNesting distinct prefabs is cut off too.
    static constexpr size_t kMaxPrefabNesting = 16;
    class NestingGuard {
    public:
        NestingGuard(const ComponentTypes& types, std::string_view path);
        ~NestingGuard();
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;
        bool tooDeep() const { return types_.loading_.size() > kMaxPrefabNesting; }

    private:
        const ComponentTypes& types_;
    };
    // True while the prefab at `path` is being loaded ("A/../A/B" is "A/B").
    bool loadingPrefab(std::string_view path) const;

private:
    std::map<std::string, ComponentReader, std::less<>> readers_;
    ComponentReader fallback_;
    PrefabLoader prefabLoader_;
    mutable std::vector<std::string> loading_;
};

// Reads `text` into `scene` under `parent` (nullptr: as roots). Returns the
// objects made at the top level (none when the file is not a scene file).
// Prefabs come from types.prefabLoader().
std::vector<GameObject*> loadSceneText(std::string_view text, std::string fileName, Scene& scene,
                                       const ComponentTypes& types, GameObject* parent = nullptr);
// The same with a context made by the caller (its fileName, prefabLoader and
// scene are used; roots and pending references are filled and resolved).
std::vector<GameObject*> loadSceneText(std::string_view text, LoadContext& ctx, const ComponentTypes& types,
                                       GameObject* parent = nullptr);

}  // namespace eng
