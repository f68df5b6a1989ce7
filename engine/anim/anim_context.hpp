#pragma once
// What the animation components of one scene need from outside it. The
// world (or a test) owns one and provides it in the scene's context; a
// scene without one (a prefab's) loads no clip files. Per-scene animation
// state (resolved clip targets, for instance) belongs here too.
namespace eng {

class ClipSource;

struct AnimContext {
    ClipSource* clips = nullptr;   // clip files named in scene files
};

}  // namespace eng
