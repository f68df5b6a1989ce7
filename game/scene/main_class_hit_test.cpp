// MainClass: the tap ray of the dressing scene.
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/scene/main_class.hpp"

std::string MainClass::RaycastFunction(const eng::Vec3& vector) {
    if (introOnScreen()) return "";
    eng::Camera* camera = mainCamera();
    if (!camera) {
        logOnce("MainClass: no main camera to cast the tap ray from");
        return "";
    }
    // Every layer but the one worn objects sit on: taps pass through the clothes.
    const uint32_t mask = ~(1u << kWaterLayer);
    const auto hit = eng::worldOf(*this).physics().raycast(camera->screenPointToRay(vector), kRayDistance, mask);
    return hit && hit->object ? hit->object->name() : std::string();
}
