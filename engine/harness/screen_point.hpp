#pragma once
// Where the runner taps an object: the centre of its collider's world
// bounds, projected by the camera that draws the object's layer (the active
// camera with the highest depth when several do).
#include <optional>

#include "engine/core/math.hpp"

namespace eng {

class Camera;
class GameObject;
class Scene;

// The active, enabled camera with the highest depth whose culling mask has
// `layer`; ties keep scene order. nullptr when none draws it.
const Camera* cameraForLayer(const Scene& scene, int layer);

// The object's screen point in pixels (origin bottom-left); none when it has
// no collider or no camera draws its layer. z: the distance in front of the
// camera (negative behind it).
std::optional<Vec3> objectScreenPoint3(const GameObject& object);
std::optional<Vec2> objectScreenPoint(const GameObject& object);

// Whether the object has a collider at all (enabled or not).
bool hasCollider(const GameObject& object);

}  // namespace eng
