/*
 * Finds a component's World through its scene's service context, with findWorld as the quiet
 * lookup and worldOf as the throwing one.
 */
#include "engine/world/world_of.hpp"

#include <stdexcept>
#include <string>

#include "engine/scene/game_object.hpp"
#include "engine/world/world.hpp"

namespace eng {

World* findWorld(const Component& component) { return component.service<World>(); }

World& worldOf(const Component& component) {
    if (World* w = findWorld(component)) return *w;
    // Only an attached component has an object path to report.
    const std::string where = component.attached() ? " on " + component.gameObject().path() : " (on no object)";
    throw std::logic_error(std::string(component.typeName()) + where + " needs a world, but its scene has none");
}

}  // namespace eng
