/*
 * Works out the background quad's signs and sizes by plain arithmetic, with no stored state: the
 * signs from mirroringFor and the size from baseScale are the inputs of coverFit.
 */
#include "game/photo/background_fit.hpp"

#include <cmath>

namespace PhotoFit {

std::optional<ScaleFactors> mirroringFor(eng::Orientation orientation, int cameraIndex) {
    const bool second = cameraIndex == 1;
    switch (orientation) {
        case eng::Orientation::LandscapeRight: return second ? ScaleFactors{-1, 1} : ScaleFactors{1, 1};
        case eng::Orientation::LandscapeLeft: return second ? ScaleFactors{1, -1} : ScaleFactors{-1, -1};
        default: return std::nullopt;
    }
}

eng::Vec3 baseScale(int screenWidth, int screenHeight, float parentZ) {
    const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1.0f;
    return eng::Vec3(aspect * kBaseHeight, kBaseHeight, parentZ);
}

eng::Vec3 coverFit(const eng::Vec3& start, ScaleFactors f, int textureWidth, int textureHeight, int screenWidth,
                   int screenHeight) {
    const eng::Vec3 s(start.x * f.x, start.y * f.y, start.z);
    if (textureWidth <= 0 || textureHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return s;
    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // Screen wider than the picture: the width stays and the height grows. A 5.2 × 2.6 start on a
    // 2000 × 1000 screen with a 640 × 480 picture becomes 5.2 × 3.9. fabs drops the mirroring of
    // s.x, so the height takes its sign from f.y alone.
    if (screenAspect > tw / th) return eng::Vec3(s.x, (th / tw) * f.y * std::fabs(s.x), kFittedDepth);
    return eng::Vec3((tw / th) * f.x * std::fabs(s.y), s.y, kFittedDepth);
}

}  // namespace PhotoFit
