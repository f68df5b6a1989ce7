// GameObject's transform: local position, rotation and scale under the parent;
// world = parent's world * T * R * S.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.hpp"

namespace eng {
namespace {

// The factors apply right to left: a point is scaled, then turned, then moved. With scale 2, no
// rotation and p = (1, 0, 0), the point (1, 0, 0) ends at (3, 0, 0).
Mat4 localMatrix(const Vec3& p, const Quat& r, const Vec3& s) {
    return glm::translate(Mat4(1.0f), p) * glm::mat4_cast(r) * glm::scale(Mat4(1.0f), s);
}

}  // namespace

void GameObject::setLocalPosition(const Vec3& p) { localPosition_ = p; }
// mat4_cast() gives a pure rotation only for a unit quaternion, so the length is taken out here.
void GameObject::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
void GameObject::setLocalScale(const Vec3& s) { localScale_ = s; }
Vec3 GameObject::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void GameObject::setLocalEulerAngles(const Vec3& degrees) { localRotation_ = quatFromEuler(degrees); }

// Recomputed up to the root on each call with nothing cached, so the setters have nothing to
// invalidate and the cost grows with depth.
Mat4 GameObject::localToWorld() const {
    const Mat4 local = localMatrix(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

// Needs an invertible matrix: a zero scale on this object or an ancestor leaves no inverse.
Mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 GameObject::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 GameObject::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1.0f)); }

Vec3 GameObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void GameObject::setPosition(const Vec3& world) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat GameObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void GameObject::setRotation(const Quat& world) {
    // Solves parent * local = world for the local rotation.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 GameObject::eulerAngles() const { return eulerFromQuat(rotation()); }
void GameObject::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

// Like other engines' "lossy" scale: the product of the scales up the tree,
// exact when no rotated parent skews a scaled child.
Vec3 GameObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void GameObject::rotate(const Vec3& axis, float degrees) {
    const float len = glm::length(axis);
    if (len == 0.0f) return;
    // The turn is multiplied on the left, so axis is a world direction; dividing by len gives
    // angleAxis() the unit vector it needs.
    setRotation(glm::angleAxis(glm::radians(degrees), axis / len) * rotation());
}

}  // namespace eng
