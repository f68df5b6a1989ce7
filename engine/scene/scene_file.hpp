#pragma once
// Scene and prefab files (JSON). A file is one object or a list of them:
//
//   { "objects": [
//       { "name": "Main Camera", "tag": "", "layer": 0, "active": true,
//         "position": [0, 1, -10], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Camera", "fieldOfView": 18 },
//                         { "type": "MainClass", "doll": "Postolje/DevojkaHolder" } ],
//         "children": [ … ] },
//       { "name": "Jakna", "prefab": "FBX/2_GEO_Jakna01", "position": [0, 0, 0] } ] }
//
// "position"/"rotation"/"scale" are local; rotation is Euler degrees (or a
// quaternion [x, y, z, w]). Every key but "name" is optional. "prefab" puts a
// copy of a resource's object there (its own name unless "name" is given),
// with the listed keys applied on top. A component's other keys are its
// settings, read by the reader registered for its "type"; references to
// objects are paths from a root ("a/b/c") resolved once the whole file is in.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

class LoadContext {
public:
    explicit LoadContext(Scene& scene, World* world) : scene_(scene), world_(world) {}
    Scene& scene() const { return scene_; }
    World* world() const { return world_; }
    // Sets `slot` to the object at `path` once the file is loaded (nullptr and
    // one log line if there is none). An empty path leaves it null.
    void resolve(std::string path, std::function<void(GameObject*)> set);
    // Runs the pending resolutions; called by the loader.
    void finish();
    // The file being read, for error messages.
    std::string fileName;

private:
    Scene& scene_;
    World* world_;
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending_;
};

using ComponentReader = std::function<std::unique_ptr<Component>(const Json& settings, LoadContext& ctx)>;

// Readers by component type name. The world registers the engine's own
// types; the game adds its components.
class ComponentTypes {
public:
    void add(std::string type, ComponentReader reader);
    bool has(std::string_view type) const;
    std::unique_ptr<Component> read(const Json& settings, LoadContext& ctx) const;

private:
    std::map<std::string, ComponentReader, std::less<>> readers_;
};

// Reads `text` into `scene` under `parent` (nullptr: as roots). Returns the
// objects made at the top level; on a malformed file logs one line naming the
// file and what was wrong and returns what was read before it.
std::vector<GameObject*> loadSceneText(std::string_view text, std::string fileName, Scene& scene,
                                       const ComponentTypes& types, World* world,
                                       GameObject* parent = nullptr);

}  // namespace eng
