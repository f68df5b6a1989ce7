#pragma once
// The scene's main camera, as the screens that convert through it look it
// up: the object tagged "MainCamera", else the object named "Main Camera".
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

// None when neither object exists or it carries no camera.
inline eng::Camera* findMainCamera(eng::Scene& scene) {
    eng::GameObject* main = scene.findWithTag("MainCamera");
    if (!main) main = scene.find("Main Camera");
    return main ? main->getComponent<eng::Camera>() : nullptr;
}
