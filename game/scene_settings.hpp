#pragma once
// Reading a game component's settings from the scene file. Objects are given
// as paths and filled in once the whole file is loaded; a key that is absent
// leaves its slot as it is, one that is not a path is logged and leaves it too.
#include <memory>
#include <vector>

#include "engine/core/json.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
class LoadContext;
}

namespace Game {

// The reader of a component that takes no settings.
template <class T>
std::unique_ptr<eng::Component> plainReader(const eng::Json&, eng::LoadContext&) {
    return std::make_unique<T>();
}

// `*slot` = the object at the path under `key`.
void readObject(const eng::Json& settings, const char* key, eng::LoadContext& ctx, eng::GameObject** slot);
// `*list` = one entry per element of the array under `key`; an element that
// is not a path is logged and stays none.
void readObjects(const eng::Json& settings, const char* key, eng::LoadContext& ctx,
                 std::vector<eng::GameObject*>* list);

}  // namespace Game
