#pragma once
// Clip files by content path, for the animation components' scene-file
// readers (engine/resources implements it). nullptr, logged by the
// implementation, when the file is missing or malformed.
#include <string_view>

#include "engine/anim/animation_clip.hpp"

namespace eng {

class ClipSource {
public:
    virtual ~ClipSource() = default;
    virtual AnimationClipPtr loadClip(std::string_view path) = 0;
};

}  // namespace eng
