#pragma once
// The numbers of the camera background: how the quad is mirrored for the
// device's landscape orientation and the camera in use, and how it is scaled
// so that the camera picture covers the whole screen without distortion.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/input/input_state.hpp"

namespace PhotoFit {

// Base height of the quad in its parent's units; the width follows the screen.
inline constexpr float kBaseHeight = 2.6f;
// The quad's depth scale once fitted.
inline constexpr float kFittedDepth = 20.0f;

struct ScaleFactors {
    float x = 1, y = 1;
};

// The mirroring for a landscape orientation and camera index (1: the second
// device, anything else: the first); none for every other orientation.
std::optional<ScaleFactors> mirroringFor(eng::Orientation orientation, int cameraIndex);

// (screen width ÷ screen height × kBaseHeight, kBaseHeight, parentZ).
eng::Vec3 baseScale(int screenWidth, int screenHeight, float parentZ);

// The cover fit: `start` mirrored by `f`, then the side that does not match
// the screen grows in the picture's own proportion (the z scale becomes
// kFittedDepth). A picture or screen without pixels keeps the mirrored start.
eng::Vec3 coverFit(const eng::Vec3& start, ScaleFactors f, int textureWidth, int textureHeight, int screenWidth,
                   int screenHeight);

}  // namespace PhotoFit
