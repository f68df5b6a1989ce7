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
// pixel qualifies, else the qualifying pixel deepest inside the clear part
// of the collider's projected bounds (a 16 × 16 grid, then up to 64 × 64),
// nearest the centre among equals; none when no pixel qualifies.
#include <optional>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class BoxCollider;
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

// The screen points of one state of a scene: the cameras, the colliders
// they can meet and each collider's world matrix are gathered once, so a
// dump that asks for many objects pays for the scene once. Valid while the
// scene stays as it was (no frame, no change in between).
class ScreenPoints {
public:
    explicit ScreenPoints(const Scene& scene);
    ScreenPointResult find(const GameObject& object) const;
    std::optional<Vec2> point(const GameObject& object) const;

    // A collider with the inverse of its world matrix, for ray casts.
    struct Collider {
        const BoxCollider* collider = nullptr;
        Mat4 worldToLocal{1.0f};
    };
    // An active camera and the enabled colliders on the layers it draws.
    struct View {
        const Camera* camera = nullptr;
        Rect pixels;
        std::vector<size_t> colliders;   // indices into colliders_
    };

private:
    const Scene& scene_;
    std::vector<Collider> colliders_;
    std::vector<View> views_;   // the highest depth first
};

// The object's screen point in pixels (origin bottom-left), or why it has none.
ScreenPointResult findScreenPoint(const GameObject& object);
std::optional<Vec2> objectScreenPoint(const GameObject& object);

// Whether the object has a collider at all (enabled or not).
bool hasCollider(const GameObject& object);

}  // namespace eng
