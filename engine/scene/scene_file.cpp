#include "engine/scene/scene_file.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/scene/scene.hpp"

namespace eng {
namespace {

// A fault in the file's structure: reading stops with one log line.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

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

std::string label(const Json& entry) {
    if (entry.contains("name") && entry["name"].is_string()) return entry["name"].get<std::string>();
    if (entry.contains("prefab") && entry["prefab"].is_string()) return entry["prefab"].get<std::string>();
    return "(unnamed)";
}

std::vector<float> numbers(const Json& entry, const char* key, size_t min, size_t max) {
    const Json& v = entry[key];
    if (!v.is_array() || v.size() < min || v.size() > max)
        throw LoadError("object " + label(entry) + ": \"" + key + "\" is not a list of " + std::to_string(min) +
                        (min == max ? "" : " or " + std::to_string(max)) + " numbers");
    std::vector<float> out;
    for (auto& n : v) {
        if (!n.is_number()) throw LoadError("object " + label(entry) + ": \"" + key + "\" holds a non-number");
        out.push_back(n.get<float>());
    }
    return out;
}

const Json& expect(const Json& entry, const char* key, bool ok, const char* kind) {
    if (!ok) throw LoadError("object " + label(entry) + ": \"" + key + "\" is not " + kind);
    return entry[key];
}

void Reader::applyKeys(GameObject& o, const Json& e) {
    if (e.contains("tag")) o.setTag(expect(e, "tag", e["tag"].is_string(), "a text").get<std::string>());
    if (e.contains("layer")) {
        // Layers are bits of 32-bit masks (cameras, ray casts): only 0 to 31 exist.
        const Json& l = e["layer"];
        const bool ok = l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= GameObject::kMaxLayer;
        o.setLayer(expect(e, "layer", ok, "a layer number from 0 to 31").get<int>());
    }
    if (e.contains("active")) o.setActive(expect(e, "active", e["active"].is_boolean(), "true or false").get<bool>());
    if (e.contains("position")) {
        auto p = numbers(e, "position", 3, 3);
        o.setLocalPosition(Vec3(p[0], p[1], p[2]));
    }
    if (e.contains("rotation")) {
        auto r = numbers(e, "rotation", 3, 4);
        if (r.size() == 3) o.setLocalEulerAngles(Vec3(r[0], r[1], r[2]));
        else o.setLocalRotation(Quat(r[3], r[0], r[1], r[2]));
    }
    if (e.contains("scale")) {
        auto s = numbers(e, "scale", 3, 3);
        o.setLocalScale(Vec3(s[0], s[1], s[2]));
    }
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
        ctx_.object = &o;
        try {
            if (auto c = types_.read(settings, ctx_)) o.addComponent(std::move(c));
            else skip(where + "component " + type + " could not be read");
        } catch (const std::exception& ex) {
            skip(where + "component " + type + ": " + ex.what());
        }
        ctx_.object = nullptr;
    }
}

GameObject* Reader::makeFromPrefab(const Json& e, GameObject* parent) {
    const std::string path = expect(e, "prefab", e["prefab"].is_string(), "a text").get<std::string>();
    const std::string what = "object " + label(e) + ": prefab " + path;
    if (!ctx_.prefabLoader) {
        skip(what + " with no prefab source");
        return nullptr;
    }
    ComponentTypes::NestingGuard guard(types_);
    if (guard.tooDeep()) {
        skip(what + " nested too deep (does it contain itself?)");
        return nullptr;
    }
    const GameObject* original = ctx_.prefabLoader(path);
    if (!original) {
        skip(what + " not found");
        return nullptr;
    }
    GameObject& o = ctx_.scene().instantiate(*original, parent);
    if (e.contains("name")) o.setName(e["name"].get<std::string>());
    return &o;
}

GameObject* Reader::makeObject(const Json& e, GameObject* parent) {
    if (!e.is_object()) throw LoadError("an object entry is not a JSON object");
    if (e.contains("name") && !e["name"].is_string()) throw LoadError("an object's \"name\" is not a text");
    if (e.contains("prefab")) return makeFromPrefab(e, parent);
    if (!e.contains("name")) throw LoadError("an object has no \"name\"");
    return &ctx_.scene().create(e["name"].get<std::string>(), parent);
}

void Reader::readObject(const Json& e, GameObject* parent, bool top) {
    GameObject* o = makeObject(e, parent);
    if (!o) return;
    if (top) {
        made_.push_back(o);
        ctx_.roots.push_back(o);
    }
    applyKeys(*o, e);
    if (e.contains("components")) readComponents(*o, expect(e, "components", e["components"].is_array(), "a list"));
    if (e.contains("children"))
        for (auto& child : expect(e, "children", e["children"].is_array(), "a list")) readObject(child, o, false);
}

// The entries of a file: {"objects": [...]}, a list, or one object.
const Json& entriesOf(const Json& doc) {
    if (doc.is_object() && doc.contains("objects")) {
        if (!doc["objects"].is_array()) throw LoadError("\"objects\" is not a list");
        return doc["objects"];
    }
    return doc;
}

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

void LoadContext::resolve(std::string path, std::function<void(GameObject*)> set) {
    if (path.empty() || !set) return;
    pending_.emplace_back(std::move(path), std::move(set));
}

void LoadContext::finish() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [path, set] : pending) {
        GameObject* o = findAmong(roots, path);
        if (!o) o = scene_.findByPath(path);
        if (!o) Log::error(fileName + ": no object at " + path + " for a reference; left empty");
        set(o);
    }
}

void ComponentTypes::add(std::string type, ComponentReader reader) { readers_[std::move(type)] = std::move(reader); }

bool ComponentTypes::has(std::string_view type) const { return readers_.find(type) != readers_.end(); }

std::unique_ptr<Component> ComponentTypes::read(const Json& settings, LoadContext& ctx) const {
    if (!settings.is_object() || !settings.contains("type") || !settings["type"].is_string()) return nullptr;
    auto it = readers_.find(settings["type"].get<std::string>());
    if (it == readers_.end() || !it->second) return nullptr;
    return it->second(settings, ctx);
}

std::vector<GameObject*> loadSceneText(std::string_view text, LoadContext& ctx, const ComponentTypes& types,
                                       GameObject* parent) {
    std::vector<GameObject*> made;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Log::error(ctx.fileName + ": malformed JSON: " + e.what());
        return made;
    }
    Reader reader(ctx, types, made);
    try {
        const Json& entries = entriesOf(doc);
        if (entries.is_array())
            for (auto& e : entries) reader.readObject(e, parent, true);
        else
            reader.readObject(entries, parent, true);
    } catch (const std::exception& e) {
        Log::error(ctx.fileName + ": " + e.what() + "; the rest of the file is skipped");
    }
    ctx.finish();
    return made;
}

std::vector<GameObject*> loadSceneText(std::string_view text, std::string fileName, Scene& scene,
                                       const ComponentTypes& types, World* world, GameObject* parent) {
    LoadContext ctx(scene, world);
    ctx.fileName = std::move(fileName);
    ctx.prefabLoader = types.prefabLoader();
    return loadSceneText(text, ctx, types, parent);
}

}  // namespace eng
