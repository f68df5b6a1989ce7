#pragma once
// Axis-aligned bounds of a local box seen through a matrix.
#include "engine/core/math.hpp"

namespace eng {

// The world box that holds the eight corners of [localMin, localMax] under `m`.
void transformBounds(const Mat4& m, const Vec3& localMin, const Vec3& localMax, Vec3& min, Vec3& max);

}  // namespace eng
