#pragma once
// Finding the wardrobe's objects by name whether shown or hidden (the
// scene's own find sees only shown objects, and the panel starts hidden).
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

}  // namespace Outfit
