#pragma once
// Where the runner taps an object: a pixel where the object is what a tap
// would meet first.
//
// A pixel qualifies for an object when it lies on the screen and inside the
// viewport of the camera that draws the object's layer, and, looking through
// the active cameras from the highest depth down (each casting a ray through
// the pixel against the enabled colliders of the layers it draws), the first
// collider met is the object's own or one of its descendants' (a label on a
// button is part of the button). The object's own collider counts even when
// disabled; a collider at the same distance does not cover it. The screen
// point is the projected centre of the collider's world bounds when that
// pixel qualifies, else the qualifying pixel nearest to it on a grid over
// the collider's projected bounds; none when no pixel qualifies.
#include <optional>

#include "engine/core/math.hpp"

namespace eng {

class Camera;
class GameObject;
class Scene;

// The active, enabled camera with the highest depth whose culling mask has
// `layer`; ties keep scene order. nullptr when none draws it.
const Camera* cameraForLayer(const Scene& scene, int layer);

enum class ScreenPointIssue { None, NoCollider, NoCamera, BehindCamera, Covered };

struct ScreenPointResult {
    ScreenPointIssue issue = ScreenPointIssue::None;
    Vec2 point{0};   // valid when issue is None
};

// The object's screen point in pixels (origin bottom-left), or why it has none.
ScreenPointResult findScreenPoint(const GameObject& object);
std::optional<Vec2> objectScreenPoint(const GameObject& object);

// Whether the object has a collider at all (enabled or not).
bool hasCollider(const GameObject& object);

}  // namespace eng
