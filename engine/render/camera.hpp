#pragma once
// A camera: projection, viewport, which layers it draws, draw order, clear.
// Screen space is pixels with the origin at the bottom left; z of a screen
// point is the distance from the camera along its view direction.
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

    // Needs the world for the screen size.
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Vec3 worldToScreenPoint(const Vec3& world) const;
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    Ray screenPointToRay(const Vec3& screen) const;
    bool drawsLayer(int layer) const { return (cullingMask >> layer) & 1u; }

    void dump(Json& object) const override;
};

}  // namespace eng
