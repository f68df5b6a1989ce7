/*
 * Builds scene objects from JSON text. The text is parsed, its list of entries located, and a
 * Reader then makes each object, sets its keys, adds its components and descends into its
 * children. References by path are queued in the LoadContext meanwhile and settled by finish()
 * once all objects exist. A bad entry or component is logged and skipped while the rest still
 * loads; only malformed JSON or a wrong top-level shape loads nothing. ComponentTypes supplies the
 * component readers and keeps the stack of prefabs being loaded, which stops circular includes.
 */
#include "engine/scene/scene_file.hpp"
#include "engine/core/json_parse.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/json_read.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
namespace {

// The text is JSON but not a scene file: nothing is read.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Serves a single load. It keeps references to the context, the types and the result list, so all
// three must outlive it.
class Reader {
public:
    Reader(LoadContext& ctx, const ComponentTypes& types, std::vector<GameObject*>& made)
        : ctx_(ctx), types_(types), made_(made) {}

    void readObject(const Json& entry, GameObject* parent, bool top);

private:
    GameObject* makeObject(const Json& entry, GameObject* parent);
    GameObject* makeFromPrefab(const Json& entry, GameObject* parent);
    void applyKeys(GameObject& o, const Json& entry);
    void readComponents(GameObject& o, const Json& list);
    void skip(const std::string& what) { Log::error(ctx_.fileName + ": " + what + "; skipped"); }

    LoadContext& ctx_;
    const ComponentTypes& types_;
    std::vector<GameObject*>& made_;
};

// Names an entry in messages before it has been checked, so it accepts any shape: the name first,
// then the prefab path, then a placeholder.
std::string label(const Json& entry) {
    if (entry.contains("name") && entry["name"].is_string()) return entry["name"].get<std::string>();
    if (entry.contains("prefab") && entry["prefab"].is_string()) return entry["prefab"].get<std::string>();
    return "(unnamed)";
}

// Each setter runs only when its key was read, so a key left out keeps the current value. For a
// prefab instance that is the prefab's own value, which makes these keys overrides.
void Reader::applyKeys(GameObject& o, const Json& e) {
    const JsonFields f(e, ctx_.fileName + ": object " + o.path());
    if (std::string tag; f.read("tag", tag)) o.setTag(tag);
    // Layers are bits of 32-bit masks (cameras, ray casts): only 0 to 31 exist.
    if (int layer = 0; f.read("layer", layer)) {
        // Tested here because setLayer would silently turn 40 into 31; this way the fault is
        // reported and the layer stays as it was.
        if (layer >= 0 && layer <= GameObject::kMaxLayer) o.setLayer(layer);
        else f.fault("layer", "is not a layer number from 0 to 31");
    }
    if (bool active = true; f.read("active", active)) o.setActive(active);
    if (Vec3 p; f.read("position", p)) o.setLocalPosition(p);
    // Euler degrees [x, y, z] or a quaternion [x, y, z, w].
    if (Quat r; f.read("rotation", r)) o.setLocalRotation(r);
    if (Vec3 s; f.read("scale", s)) o.setLocalScale(s);
}

void Reader::readComponents(GameObject& o, const Json& list) {
    for (auto& settings : list) {
        const std::string where = "object " + o.path() + ": ";
        if (!settings.is_object() || !settings.contains("type") || !settings["type"].is_string()) {
            skip(where + "a component without a \"type\"");
            continue;
        }
        const std::string type = settings["type"].get<std::string>();
        if (!types_.has(type)) {
            skip(where + "unknown component type " + type);
            continue;
        }
        // The component is attached only after its reader returns, so the context tells the reader
        // which object it is for. It is reset after the catch, so a failed read clears it too.
        ctx_.object = &o;
        try {
            // A reader can fail by returning nothing or by throwing; either way only this
            // component is lost.
            if (auto c = types_.read(settings, ctx_)) o.addComponent(std::move(c));
            else skip(where + "component " + type + " could not be read");
        } catch (const std::exception& ex) {
            skip(where + "component " + type + ": " + ex.what());
        }
        ctx_.object = nullptr;
    }
}

// Makes the object as a copy of a prefab, or logs the reason and returns nullptr. The object's
// other keys are applied later by readObject, as for a plain object.
GameObject* Reader::makeFromPrefab(const Json& e, GameObject* parent) {
    const std::string what = "object " + label(e);
    if (!e["prefab"].is_string()) {
        skip(what + ": \"prefab\" is not a text");
        return nullptr;
    }
    const std::string path = e["prefab"].get<std::string>();
    const std::string prefab = what + ": prefab " + path;
    if (!ctx_.prefabLoader) {
        skip(prefab + " with no prefab source");
        return nullptr;
    }
    // Must come before the guard, which puts this same path on the stack and would make every
    // prefab seem to include itself. If a includes b and b includes a, the stack holds a and b
    // when the second a is met, and that entry is skipped.
    if (types_.loadingPrefab(path)) {
        skip(prefab + " includes itself");
        return nullptr;
    }
    // Keeps the path on the stack until this function returns, early returns included, and so
    // throughout the loader call below.
    ComponentTypes::NestingGuard guard(types_, path);
    if (guard.tooDeep()) {
        skip(prefab + " nested more than " + std::to_string(ComponentTypes::kMaxPrefabNesting) + " prefabs deep");
        return nullptr;
    }
    const GameObject* original = ctx_.prefabLoader(path);
    if (!original) {
        skip(prefab + " not found");
        return nullptr;
    }
    GameObject& o = ctx_.scene().instantiate(*original, parent);
    // makeObject has already rejected a name that is not text. Without a name the copy keeps the
    // prefab's.
    if (e.contains("name")) o.setName(e["name"].get<std::string>());
    return &o;
}

// An entry that cannot be an object (not a JSON object, no usable name) is
// skipped with its children.
GameObject* Reader::makeObject(const Json& e, GameObject* parent) {
    if (!e.is_object()) {
        skip("an object entry is not a JSON object");
        return nullptr;
    }
    if (e.contains("name") && !e["name"].is_string()) {
        skip("an object's \"name\" is not a text");
        return nullptr;
    }
    // A prefab entry may go without a name, so this comes before the missing-name check.
    if (e.contains("prefab")) return makeFromPrefab(e, parent);
    if (!e.contains("name")) {
        skip("an object has no \"name\"");
        return nullptr;
    }
    return &ctx_.scene().create(e["name"].get<std::string>(), parent);
}

// The object is made before its children so that they have a parent to go under. When it cannot be
// made, its whole subtree is dropped. On a prefab entry, the listed components and children add to
// those copied from the prefab.
void Reader::readObject(const Json& e, GameObject* parent, bool top) {
    GameObject* o = makeObject(e, parent);
    if (!o) return;
    if (top) {
        // Only top entries are recorded: once for the caller, and once in the context, where
        // finish() starts its path lookups.
        made_.push_back(o);
        ctx_.roots.push_back(o);
    }
    applyKeys(*o, e);
    const JsonFields f(e, ctx_.fileName + ": object " + o->path());
    if (f.has("components")) {
        if (f.at("components").is_array()) readComponents(*o, f.at("components"));
        else f.fault("components", "is not a list");
    }
    if (f.has("children")) {
        if (f.at("children").is_array())
            for (auto& child : f.at("children")) readObject(child, o, false);
        else
            f.fault("children", "is not a list");
    }
}

// The entries of a file: {"objects": [...]}, a list, or one object.
const Json& entriesOf(const Json& doc) {
    if (doc.is_object() && doc.contains("objects")) {
        if (!doc["objects"].is_array()) throw LoadError("\"objects\" is not a list");
        return doc["objects"];
    }
    if (!doc.is_object() && !doc.is_array()) throw LoadError("the file is neither an object nor a list of them");
    // An object without "objects" is itself the single entry. The result refers into the document,
    // which must outlive it.
    return doc;
}

// Splits off the first name and leaves the rest to GameObject::find: "hud/score/icon" looks for a
// root "hud", then "score/icon" under it. A root with the right name but not the rest is passed
// over, so a later namesake can still match.
GameObject* findAmong(const std::vector<GameObject*>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (auto* hit = r->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

}  // namespace

const SceneContext& LoadContext::services() const { return scene_.context(); }

// The target may come later in the file, so the lookup waits for finish(). With an empty path the
// setter is never called.
void LoadContext::resolve(std::string path, std::function<void(GameObject*)> set) {
    if (path.empty() || !set) return;
    pending_.emplace_back(std::move(path), std::move(set));
}

void LoadContext::finish() {
    // The list is moved out first, so a setter that calls resolve() adds to a fresh list instead
    // of the one being looped over.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [path, set] : pending) {
        // The objects of this load come first, so a file loaded twice refers to its own objects
        // rather than to those of the earlier load.
        GameObject* o = findAmong(roots, path);
        if (!o) o = scene_.findByPath(path);
        if (!o) Log::error(fileName + ": no object at " + path + " for a reference; left empty");
        set(o);
    }
}

void ComponentTypes::add(std::string type, ComponentReader reader) { readers_[std::move(type)] = std::move(reader); }

// With a fallback set, every type name counts as known.
bool ComponentTypes::has(std::string_view type) const {
    return readers_.find(type) != readers_.end() || fallback_;
}

namespace {

// Gives different spellings of a path one form, so "ui/../ui/box" and "./ui/box" both become
// "ui/box". It works on the text alone and does not touch the disk.
std::string normalPrefabPath(std::string_view path) {
    return std::filesystem::path(std::string(path)).lexically_normal().generic_string();
}

}  // namespace

ComponentTypes::NestingGuard::NestingGuard(const ComponentTypes& types, std::string_view path) : types_(types) {
    types_.loading_.push_back(normalPrefabPath(path));
}

// Removes the last path whatever it is, so guards must end in the reverse order of their making,
// as nested scopes do.
ComponentTypes::NestingGuard::~NestingGuard() { types_.loading_.pop_back(); }

bool ComponentTypes::loadingPrefab(std::string_view path) const {
    const std::string normal = normalPrefabPath(path);
    return std::find(loading_.begin(), loading_.end(), normal) != loading_.end();
}

// A registered reader takes precedence; the fallback gets only unregistered types. Exceptions from
// a reader pass through to the caller.
std::unique_ptr<Component> ComponentTypes::read(const Json& settings, LoadContext& ctx) const {
    if (!settings.is_object() || !settings.contains("type") || !settings["type"].is_string()) return nullptr;
    auto it = readers_.find(settings["type"].get<std::string>());
    if (it == readers_.end() && fallback_) return fallback_(settings, ctx);
    if (it == readers_.end() || !it->second) return nullptr;
    return it->second(settings, ctx);
}

// Returns the top objects in file order, without the skipped ones.
std::vector<GameObject*> loadSceneText(std::string_view text, LoadContext& ctx, const ComponentTypes& types,
                                       GameObject* parent) {
    std::vector<GameObject*> made;
    std::string why;
    std::optional<Json> parsed = parseJson(text, why);
    if (!parsed) {
        Log::error(ctx.fileName + ": malformed JSON: " + why + "; nothing loaded");
        return made;
    }
    const Json& doc = *parsed;
    const Json* entries = nullptr;
    try {
        entries = &entriesOf(doc);
    } catch (const LoadError& e) {
        Log::error(ctx.fileName + ": " + e.what() + "; nothing loaded");
        return made;
    }
    Reader reader(ctx, types, made);
    if (entries->is_array())
        for (auto& e : *entries) reader.readObject(e, parent, true);
    else
        reader.readObject(*entries, parent, true);
    // Runs after the last entry, as a reference in the first object may name one made by the last.
    ctx.finish();
    return made;
}

// Makes a context for this load alone, with the prefab loader registered in the types.
std::vector<GameObject*> loadSceneText(std::string_view text, std::string fileName, Scene& scene,
                                       const ComponentTypes& types, GameObject* parent) {
    LoadContext ctx(scene);
    ctx.fileName = std::move(fileName);
    ctx.prefabLoader = types.prefabLoader();
    return loadSceneText(text, ctx, types, parent);
}

}  // namespace eng
