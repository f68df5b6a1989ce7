#pragma once
// Scene-file readers of the animation components, and the per-frame sampling
// the world runs in its animation phase.
#include "engine/anim/animation_clip.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

// Adds the readers of "Animation" and "Animator" (settings in their headers).
void registerAnimComponents(ComponentTypes& types);

// Reads the "clips" list of a component's settings: inline clip objects and
// clip files named by path, loaded at once through the ClipSource of the
// AnimContext that the scene being read into provides. Faulty entries, and
// clip files in a scene with no ClipSource, are logged and skipped.
void readClipList(const Json& settings, LoadContext& ctx, std::vector<AnimationClipPtr>& clips);

// The animation stage of the frame: sample(dt) of every Animation on objects active in
// the hierarchy (enabled components only), then of every Animator.
void sampleAnimations(Scene& scene, float dt);

}  // namespace eng
