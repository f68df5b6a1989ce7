#pragma once
// The World that runs a component's scene, found through the scene's
// context (the world provides itself there). For game code, which always
// runs in a world's scene:
//   worldOf(*this).physics().raycast(...)
// worldOf throws std::logic_error, naming the component, when its scene has
// no world (a prefab's, or a test scene that provided none): a clear fault
// instead of a null dereference. findWorld answers nullptr instead.
#include "engine/scene/component.hpp"

namespace eng {

class World;

World* findWorld(const Component& component);
World& worldOf(const Component& component);

}  // namespace eng
