#pragma once
// Scene-file readers of the animation components, and the per-frame sampling
// the world runs in its animation phase.
#include "engine/anim/animation_clip.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

// Adds the readers of "Animation" and "Animator" (settings in their headers).
void registerAnimComponents(ComponentTypes& types);

// Reads the "clips" list of a component's settings: inline clip objects, or
// strings naming clip files loaded through ctx.world()->resources() (skipped,
// logged, when there is no world). Faulty entries are logged and skipped.
std::vector<AnimationClipPtr> readClipList(const Json& settings, LoadContext& ctx);

// Phase 8 of the frame: sample(dt) of every Animation on objects active in
// the hierarchy (enabled components only), then of every Animator.
void sampleAnimations(Scene& scene, float dt);

}  // namespace eng
