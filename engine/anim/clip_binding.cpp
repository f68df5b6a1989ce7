/*
 * Poses an object from a clip, keeping the lookups between samples. apply() rebuilds them when
 * current() finds them stale, then evaluates each curve. Plain channels are written at once, while
 * rotation curves only store their axis value in a record shared by the same object's curves.
 * flush() writes those records after the loop, once all axes are known.
 */
#include "engine/anim/clip_binding.hpp"

#include "engine/anim/animation_clip.hpp"
#include "engine/core/strings.hpp"
#include "engine/scene/scene.hpp"

namespace eng {

namespace {

int axisIndex(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

}  // namespace

// The curve count is compared as well as the addresses, because apply() uses the indices of
// curves_ to read clip.curves.
bool ClipBinding::current(const AnimationClip& clip, const GameObject& target) const {
    return clip_ == &clip && target_ == &target && generation_ == target.scene().generation() &&
           curves_.size() == clip.curves.size();
}

int ClipBinding::rotationOf(GameObject* object) {
    for (size_t i = 0; i < rotations_.size(); ++i)
        if (rotations_[i].object == object) return static_cast<int>(i);
    // Callers keep the index, not a pointer, since adding an entry may move the others.
    rotations_.emplace_back().object = object;
    return static_cast<int>(rotations_.size() - 1);
}

void ClipBinding::bind(const AnimationClip& clip, GameObject& target) {
    clip_ = &clip;
    target_ = &target;
    generation_ = target.scene().generation();
    curves_.assign(clip.curves.size(), Curve{});
    rotations_.clear();
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const AnimationCurve& c = clip.curves[i];
        Curve& b = curves_[i];
        GameObject* o = c.path.empty() ? &target : target.find(c.path);
        if (!o) {
            b.missing = true;
            continue;
        }
        b.euler = startsWith(c.property, "euler.");
        if (b.euler || startsWith(c.property, "rotation.")) {
            b.rotation = rotationOf(o);
            // The last letter picks the axis: "euler.y" gives 1. An unknown letter gives -1, and
            // apply() then ignores the curve.
            b.rotationAxis = axisIndex(c.property.back());
            continue;
        }
        b.channel = resolveChannel(*o, c.property);
    }
}

// Axes without a curve keep the object's present value, so a clip with only "euler.y" leaves x and
// z alone. With both kinds of curve, the quaternion part starts from the angles just set.
void ClipBinding::flush(Rotation& r) {
    GameObject& o = *r.object;
    if (r.eulerSet[0] || r.eulerSet[1] || r.eulerSet[2]) {
        Vec3 e = o.localEulerAngles();
        for (int i = 0; i < 3; ++i)
            if (r.eulerSet[i]) e[i] = r.euler[i];
        o.setLocalEulerAngles(e);
    }
    if (r.quatSet[0] || r.quatSet[1] || r.quatSet[2] || r.quatSet[3]) {
        const Quat cur = o.localRotation();
        Vec4 q(cur.x, cur.y, cur.z, cur.w);
        for (int i = 0; i < 4; ++i)
            if (r.quatSet[i]) q[i] = r.quat[i];
        const float len = glm::length(q);
        // Components interpolated one by one seldom form a unit quaternion. A length near zero is
        // left undivided.
        if (len > 1e-6f) q /= len;
        o.setLocalRotation(Quat(q.w, q.x, q.y, q.z));
    }
    for (bool& s : r.eulerSet) s = false;
    for (bool& s : r.quatSet) s = false;
}

void ClipBinding::apply(const AnimationClip& clip, GameObject& target, float time, bool* missingTarget) {
    if (!current(clip, target)) bind(clip, target);
    for (size_t i = 0; i < curves_.size(); ++i) {
        const Curve& b = curves_[i];
        if (b.missing) {
            if (missingTarget) *missingTarget = true;
            continue;
        }
        const float v = clip.curves[i].evaluate(time);
        if (b.rotation < 0) {
            setChannel(b.channel, v);
            continue;
        }
        Rotation& r = rotations_[static_cast<size_t>(b.rotation)];
        if (b.euler && b.rotationAxis >= 0 && b.rotationAxis < 3) {
            r.euler[b.rotationAxis] = v;
            r.eulerSet[b.rotationAxis] = true;
        } else if (!b.euler && b.rotationAxis >= 0) {
            r.quat[b.rotationAxis] = v;
            r.quatSet[b.rotationAxis] = true;
        }
    }
    for (Rotation& r : rotations_) flush(r);
}

}  // namespace eng
