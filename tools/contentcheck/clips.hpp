#pragma once
// The clips an object can play: its Animation's clips (inline or clip files),
// its Animator's clips and states, and the clips of a model resource.
#include <optional>
#include <string>
#include <vector>

#include "tools/contentcheck/scene_tree.hpp"

namespace cc {

struct ClipInfo {
    std::string name;
    Json json;                         // the clip object (empty for model clips)
    std::vector<std::string> events;   // function names
    std::vector<std::string> paths;    // child paths its curves animate
};

// Clips of the object's Animation component (inline objects and clip files).
std::vector<ClipInfo> animationClips(const Node& node, const ContentFiles& files, Report& report);
// Clips named by the object's Animator ("clips" list).
std::vector<ClipInfo> animatorClips(const Node& node, const ContentFiles& files, Report& report);
const ClipInfo* findClip(const std::vector<ClipInfo>& clips, const std::string& name);
// The value of the clip's curve for PATH and PROPERTY ("position.y") at the
// clip's start or end; nothing when the clip has no such curve.
std::optional<float> curveValue(const ClipInfo& clip, const std::string& path, const std::string& property, bool atEnd);

}  // namespace cc
