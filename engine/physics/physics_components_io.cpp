/*
 * Creates box colliders from their scene file settings and registers that reader under the type
 * name.
 */
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/component_fields.hpp"

namespace eng {

namespace {

std::unique_ptr<Component> readBoxCollider(const Json& j, LoadContext& ctx) {
    auto c = std::make_unique<BoxCollider>();
    const JsonFields f = componentFields(j, ctx);
    // setEnabled() is called only when read() reports success; otherwise the component keeps the
    // state it was constructed with.
    if (bool on = true; f.read("enabled", on)) c->setEnabled(on);
    f.read("center", c->center);
    f.read("size", c->size);
    return c;
}

}  // namespace

void registerPhysicsComponents(ComponentTypes& types) { types.add("BoxCollider", readBoxCollider); }

}  // namespace eng
