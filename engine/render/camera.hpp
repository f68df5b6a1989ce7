#pragma once
// A camera: projection, viewport, which layers it draws, draw order, clear.
// Screen space is pixels with the origin at the bottom left; z of a screen
// point is the distance from the camera along its view direction.
//
// Axes (left-handed, as in the usual game editors): the camera looks along
// its object's local +Z, local +X is screen right and +Y screen up. Screen
// point (0, 0) is the bottom-left corner of the camera's viewport, (w, h) its
// top right, where the viewport is `rect` times the screen size of the
// scene's RenderContext (0 × 0 in a scene with none: every point maps to the
// viewport's corner).
// projectionMatrix() maps camera space to OpenGL clip space (depth -1 at
// the near plane, +1 at the far plane); viewMatrix() maps world space to
// camera space (x right, y up, z forward).
// screenPointToRay starts on the near plane; its direction is the view
// direction through that pixel (parallel to +Z for orthographic cameras).
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {

enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* kTypeName = "Camera";

    float fieldOfView = 60;          // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;      // half the view height in world units
    float nearClip = 0.3f, farClip = 1000;
    Rect rect{0, 0, 1, 1};           // normalised viewport
    uint32_t cullingMask = 0xFFFFFFFFu;   // bit n: layer n is drawn
    float depth = 0;                 // higher draws later (on top)
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // Width over height of the viewport in pixels.
    float aspect() const;
    // The screen size in pixels (the scene's RenderContext's, or 0 × 0).
    Vec2 screenSize() const;
    // The viewport in pixels: x, y of its bottom-left corner, width, height.
    Rect pixelRect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    // The same projection for a target of another shape (an offscreen frame).
    Mat4 projectionMatrix(float aspect) const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Ray screenPointToRay(const Vec3& screen) const;
    bool drawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }

    void dump(Json& object) const override;
};

}  // namespace eng
