#pragma once
// A lock of hair: a flattened tube along a path, its broad side lying on the
// head (facing away from the head's centre, or from the vertical axis below
// it), swelling from a thin root and narrowing to a soft point at its end.
// Closed all round, so it needs no transparency and shows from both sides.
#include <vector>

#include "tools/contentgen/mesh.hpp"

namespace cg {

struct LockShape {
    float width = 0.02f;        // half width at its broadest
    float thickness = 0.004f;   // half thickness at its broadest
    float rootTaper = 0.08f;    // fraction of the length over which the root swells
    float tipFrom = 0.65f;      // fraction of the length where the taper to the point starts
    int sides = 6;
    float uvOffset = 0;         // across the strands of the hair texture, so locks differ
};

// `path` from root to tip, at least two points (sampled as given);
// `centre` is the head's centre: above it the lock faces away from it,
// below it away from the vertical axis through it.
void addLock(Mesh& m, const std::vector<vec3>& path, const LockShape& s, const vec3& centre);

// The half width of a lock of shape `s` at `t` along it (0 root, 1 tip).
float lockWidth(const LockShape& s, float t);

}  // namespace cg
