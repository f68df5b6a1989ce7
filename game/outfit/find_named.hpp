#pragma once
// Finding the wardrobe's objects by name whether shown or hidden (the
// scene's own find sees only shown objects, and the panel starts hidden),
// and links to objects that are checked every frame.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace Outfit {

// The first object of the scene named `name`, shown or hidden.
inline eng::GameObject* findNamed(const eng::Scene& scene, std::string_view name) {
    eng::GameObject* found = nullptr;
    scene.forEachObject([&](eng::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

// Every object under `root` (itself included) by name; the first of a name wins.
inline std::map<std::string, eng::GameObject*, std::less<>> namedUnder(eng::GameObject& root) {
    std::map<std::string, eng::GameObject*, std::less<>> out;
    const auto walk = [&](auto&& self, eng::GameObject& o) -> void {
        out.emplace(o.name(), &o);
        for (const auto& child : o.children()) self(self, *child);
    };
    walk(walk, root);
    return out;
}

// A link to an object found by a look-up, kept while the scene's hierarchy
// stays as it was and looked up again once it changed (an object made,
// freed, renamed, moved, shown or hidden), so a frame's check walks nothing
// and the link never points at a freed object.
class SceneLink {
public:
    // The object `find()` gives, remembered until the scene changes.
    template <class Find>
    eng::GameObject* get(const eng::Scene& scene, Find&& find) {
        if (!looked_ || generation_ != scene.generation()) {
            object_ = find();
            generation_ = scene.generation();
            looked_ = true;
        }
        return object_;
    }

private:
    eng::GameObject* object_ = nullptr;
    uint64_t generation_ = 0;
    bool looked_ = false;
};

// `object` when it is shown (active in the hierarchy and not destroyed), else nullptr.
inline eng::GameObject* shown(eng::GameObject* object) {
    return object && !object->destroyed() && object->activeInHierarchy() ? object : nullptr;
}

}  // namespace Outfit
