/*
 * Turns vertical pointer movement into movement of the object. While the button is held, each
 * frame derives a force from the pointer's travel since the last frame; the final block applies
 * that force and lets it decay, both during the drag and after release.
 */
#include "game/scroller/skroluj_predmete.hpp"

#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/input/input.hpp"
#include "game/scene/main_camera.hpp"

std::string SkrolujPredmete::RaycastFunction(const eng::Vec3& vector) const {
    eng::Camera* camera = findMainCamera(gameObject().scene());
    if (!camera) return "";
    auto hit = eng::worldOf(*this).physics().raycast(camera->screenPointToRay(vector));
    return hit ? hit->object->name() : "";
}

void SkrolujPredmete::lateUpdate() {
    const float y = Input::mousePosition.y;
    if (Input::GetMouseButtonDown(0)) {
        startY = y;
        moved = false;
        clicked = true;
    } else if (Input::GetMouseButton(0)) {
        const std::string hit = RaycastFunction(Input::mousePosition);
        if (clicked) {
            // Nothing here sets aap back to 0, so one hit on such a collider enables all later
            // drags.
            if (hit.rfind("Item", 0) == 0) aap = 1;
            // Ten pixels give a force of 2 and a move of 0.02. A pointer at rest gives 0, so
            // pausing before release leaves no glide.
            force = (y - startY) / kPixelsPerForce;
            startY = y;
            if (force != 0) moved = true;
        }
    } else if (Input::GetMouseButtonUp(0)) {
        startY = 0;
    }
    if (moved && aap == 1) {
        eng::GameObject& self = gameObject();
        self.setLocalPosition(self.localPosition() + self.localRotation() * eng::Vec3(0, force * kStep, 0));
        force *= kDecay;
    }
}
