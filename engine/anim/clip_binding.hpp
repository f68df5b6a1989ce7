#pragma once
// A clip's curves resolved on the object that plays it: each curve's child
// and property are looked up once, then reused by every sample until the
// clip, the object or the scene's hierarchy (Scene::generation) changes.
// A player keeps one per clip state, so a frame's sampling looks nothing up
// and allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/anim/animated_channel.hpp"

namespace eng {

class AnimationClip;
class GameObject;

class ClipBinding {
public:
    // Poses `target` with `clip` at `time` (the rules of AnimationClip::apply).
    // A curve whose child is missing is skipped and sets *missingTarget.
    void apply(const AnimationClip& clip, GameObject& target, float time, bool* missingTarget = nullptr);

private:
    // Rotation curves of one object are gathered and set together, so that
    // per-axis curves do not fight over the object's current angles.
    struct Rotation {
        GameObject* object = nullptr;
        Vec3 euler{0};
        Vec4 quat{0, 0, 0, 1};
        bool eulerSet[3] = {false, false, false};
        bool quatSet[4] = {false, false, false, false};
    };
    struct Curve {
        AnimatedChannel channel;   // kind None: nothing to set (or the child is missing)
        bool missing = false;
        int rotation = -1;         // its object's entry in rotations_ (euler and rotation curves)
        bool euler = false;
        int rotationAxis = -1;
    };

    bool current(const AnimationClip& clip, const GameObject& target) const;
    void bind(const AnimationClip& clip, GameObject& target);
    int rotationOf(GameObject* object);
    static void flush(Rotation& r);

    const AnimationClip* clip_ = nullptr;
    const GameObject* target_ = nullptr;
    uint64_t generation_ = 0;
    std::vector<Curve> curves_;          // one per curve of the clip
    std::vector<Rotation> rotations_;    // in the order their objects first appear
};

}  // namespace eng
