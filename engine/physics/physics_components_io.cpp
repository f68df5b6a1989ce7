#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics.hpp"

namespace eng {

namespace {

Vec3 readVec3(const Json& j, const char* key, Vec3 fallback, const std::string& file) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number()) {
        Log::error(std::string("BoxCollider in ") + file + ": \"" + key + "\" is not [x, y, z]; default kept");
        return fallback;
    }
    return Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

std::unique_ptr<Component> readBoxCollider(const Json& j, LoadContext& ctx) {
    auto c = std::make_unique<BoxCollider>();
    c->setEnabled(j.value("enabled", true));
    c->center = readVec3(j, "center", c->center, ctx.fileName);
    c->size = readVec3(j, "size", c->size, ctx.fileName);
    return c;
}

}  // namespace

void registerPhysicsComponents(ComponentTypes& types) { types.add("BoxCollider", readBoxCollider); }

}  // namespace eng
