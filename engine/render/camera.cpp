/*
 * Converts between world space and screen pixels for one camera. The viewport in pixels gives the
 * aspect, the aspect gives the projection, and the object's position and rotation give the view
 * matrix. worldToScreenPoint() and screenToWorldPoint() are inverses for points in front of the
 * camera with a non-empty viewport, and rays are built from the second. Nothing is cached, so
 * changed fields take effect on the next call.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/render_context.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

Vec2 Camera::screenSize() const {
    const auto* rc = service<RenderContext>();
    if (!rc) return Vec2(0.0f);
    return Vec2(static_cast<float>(rc->screenWidth), static_cast<float>(rc->screenHeight));
}

Rect Camera::pixelRect() const {
    const Vec2 s = screenSize();
    return Rect{rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // An empty viewport answers 1, which keeps the projection free of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const GameObject& o = gameObject();
    // The object's scale is left out on purpose of a rigid transform: a scaled object does not
    // stretch the view.
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), o.position()) * glm::mat4_cast(o.rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float a) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::orthoLH_NO(-h * a, h * a, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), a, nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const Vec4 cam = viewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * cam;
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    const Rect r = pixelRect();
    return Vec3(r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, cam.z);
}

Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    const Rect r = pixelRect();
    // Pixels to -1..1: in a viewport 800 wide starting at 0, x = 600 gives 0.5. An empty viewport
    // gives 0, the view axis.
    const float nx = r.width > 0 ? ((screen.x - r.x) / r.width) * 2.0f - 1.0f : 0.0f;
    const float ny = r.height > 0 ? ((screen.y - r.y) / r.height) * 2.0f - 1.0f : 0.0f;
    const float a = aspect();
    Vec3 cam;
    if (orthographic) {
        cam = Vec3(nx * orthographicSize * a, ny * orthographicSize, screen.z);
    } else {
        // Half the view height at distance 1: at 60 degrees it is about 0.577, so a point at z =
        // 10 on the top edge lies 5.77 up.
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        cam = Vec3(nx * screen.z * t * a, ny * screen.z * t, screen.z);
    }
    return Vec3(glm::inverse(viewMatrix()) * Vec4(cam, 1.0f));
}

Ray Camera::screenPointToRay(const Vec3& screen) const {
    Ray ray;
    ray.origin = screenToWorldPoint(Vec3(screen.x, screen.y, nearClip));
    if (orthographic) {
        ray.direction = glm::normalize(gameObject().rotation() * Vec3(0, 0, 1));
    } else {
        // A second point one unit deeper under the same pixel gives the perspective direction.
        const Vec3 far = screenToWorldPoint(Vec3(screen.x, screen.y, nearClip + 1.0f));
        ray.direction = glm::normalize(far - ray.origin);
    }
    return ray;
}

void Camera::dump(Json& object) const {
    object["camera"] = Json{{"fieldOfView", fieldOfView}, {"orthographic", orthographic},
                            {"orthographicSize", orthographicSize}};
}

}  // namespace eng
