#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.hpp"

namespace eng {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    float u = (time - a.time) / (b.time - a.time);
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

namespace {

// Rotation curves of one object are gathered and set together, so that
// per-axis curves do not fight over the object's current angles.
struct PendingRotation {
    GameObject* object = nullptr;
    Vec3 euler{0};
    bool eulerSet[3] = {false, false, false};
    Vec4 quat{0, 0, 0, 1};
    bool quatSet[4] = {false, false, false, false};
};

int axisIndex(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

// The rotations a clip sets, gathered per object; the first few on the
// stack, so a frame's sampling allocates nothing for the usual clip.
class PendingRotations {
public:
    PendingRotation& of(GameObject* o) {
        for (size_t i = 0; i < size(); ++i)
            if (at(i).object == o) return at(i);
        PendingRotation& p = count_ < kInline ? inline_[count_] : more_.emplace_back();
        ++count_;
        p.object = o;
        return p;
    }
    size_t size() const { return count_; }
    const PendingRotation& at(size_t i) const { return i < kInline ? inline_[i] : more_[i - kInline]; }
    PendingRotation& at(size_t i) { return i < kInline ? inline_[i] : more_[i - kInline]; }

private:
    static constexpr size_t kInline = 16;
    PendingRotation inline_[kInline];
    std::vector<PendingRotation> more_;
    size_t count_ = 0;
};

void flush(const PendingRotation& p) {
    GameObject& o = *p.object;
    if (p.eulerSet[0] || p.eulerSet[1] || p.eulerSet[2]) {
        Vec3 e = o.localEulerAngles();
        for (int i = 0; i < 3; ++i)
            if (p.eulerSet[i]) e[i] = p.euler[i];
        o.setLocalEulerAngles(e);
    }
    if (p.quatSet[0] || p.quatSet[1] || p.quatSet[2] || p.quatSet[3]) {
        const Quat cur = o.localRotation();
        Vec4 q(cur.x, cur.y, cur.z, cur.w);
        for (int i = 0; i < 4; ++i)
            if (p.quatSet[i]) q[i] = p.quat[i];
        const float len = glm::length(q);
        if (len > 1e-6f) q /= len;
        o.setLocalRotation(Quat(q.w, q.x, q.y, q.z));
    }
}

}  // namespace

void AnimationClip::apply(GameObject& target, float time, bool* missingTarget) const {
    PendingRotations rotations;
    for (const AnimationCurve& c : curves) {
        GameObject* o = c.path.empty() ? &target : target.find(c.path);
        if (!o) {
            if (missingTarget) *missingTarget = true;
            continue;
        }
        const float v = c.evaluate(time);
        const bool euler = startsWith(c.property, "euler.");
        if (euler || startsWith(c.property, "rotation.")) {
            PendingRotation& p = rotations.of(o);
            const int axis = axisIndex(c.property.back());
            if (axis < 0) continue;
            if (euler && axis < 3) {
                p.euler[axis] = v;
                p.eulerSet[axis] = true;
            } else if (!euler) {
                p.quat[axis] = v;
                p.quatSet[axis] = true;
            }
            continue;
        }
        setAnimatedProperty(*o, c.property, v);
    }
    for (size_t i = 0; i < rotations.size(); ++i) flush(rotations.at(i));
}

void AnimationClip::fireEvents(GameObject& target, float from, float to, bool includeFrom) const {
    if (events.empty()) return;
    if (to >= from) {
        for (size_t i = 0; i < events.size(); ++i) {
            const float t = events[i].time;
            if ((includeFrom ? t >= from : t > from) && t <= to) target.sendMessage(events[i].function, events[i].arg);
        }
    } else {
        for (size_t i = events.size(); i-- > 0;) {
            const float t = events[i].time;
            if ((includeFrom ? t <= from : t < from) && t >= to) target.sendMessage(events[i].function, events[i].arg);
        }
    }
}

void AnimationClip::finish() {
    float last = 0;
    for (auto& c : curves) {
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!events.empty()) last = std::max(last, events.back().time);
    if (length <= 0) length = last;
}

}  // namespace eng
