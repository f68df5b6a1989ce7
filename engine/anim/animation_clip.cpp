/*
 * Evaluates curves, sends the events a time step crosses, and sorts a clip's keys and events.
 * finish() has to run before the rest: evaluate searches the keys by time, and fireEvents sends
 * events in list order.
 */
#include "engine/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/clip_binding.hpp"

namespace eng {

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The time is strictly between the first and last key here, so both neighbours exist. Of
    // several keys at the same time, the last one becomes `a`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation == Interpolation::Step || b.time <= a.time) return a.value;
    // Keys (0, 0) and (2, 10) at time 0.5 give u = 0.25: linear 2.5, smooth 1.5625.
    float u = (time - a.time) / (b.time - a.time);
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

// A one-off pose: players keep their own binding (ClipBinding) instead.
void AnimationClip::apply(GameObject& target, float time, bool* missingTarget) const {
    ClipBinding binding;
    binding.apply(*this, target, time, missingTarget);
}

// Leaving out `from` lets steps join without repeats: 0 to 0.5, then 0.5 to 1, sends an event at
// 0.5 once.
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
        // Stable, so keys with equal times keep their given order.
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!events.empty()) last = std::max(last, events.back().time);
    if (length <= 0) length = last;
}

}  // namespace eng
