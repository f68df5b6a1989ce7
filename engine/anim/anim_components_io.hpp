#pragma once
// Scene-file readers of the animation components, and the per-frame sampling
// the world runs in its animation phase.
#include "engine/anim/animation_clip.hpp"
#include "engine/scene/scene_file.hpp"

namespace eng {

// Adds the readers of "Animation" and "Animator" (settings in their headers).
void registerAnimComponents(ComponentTypes& types);

class Resources;

// Reads the "clips" list of a component's settings: inline clip objects go
// to `clips`; strings name clip files, loaded at once through
// ctx.world()->resources() or, with no world, put in `paths` for later.
// Faulty entries are logged and skipped.
void readClipList(const Json& settings, LoadContext& ctx, std::vector<AnimationClipPtr>& clips,
                  std::vector<std::string>& paths);
// A clip file through resources (Resources::loadText); nullptr, logged, when
// it is missing or malformed.
AnimationClipPtr loadClip(Resources& resources, const std::string& path);
// Loads the pending clipPaths of every Animation and Animator under `root`.
void resolveAnimResources(GameObject& root, Resources& resources);

// Phase 8 of the frame: sample(dt) of every Animation on objects active in
// the hierarchy (enabled components only), then of every Animator.
void sampleAnimations(Scene& scene, float dt);

}  // namespace eng
