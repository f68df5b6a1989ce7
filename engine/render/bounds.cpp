#include "engine/render/bounds.hpp"

namespace eng {

// Bit n of i picks the maximum on axis n: i = 5 takes max x, min y, max z. The outputs must not
// alias the local box, which is read again for each corner.
void transformBounds(const Mat4& m, const Vec3& localMin, const Vec3& localMax, Vec3& min, Vec3& max) {
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? localMax.x : localMin.x, (i & 2) ? localMax.y : localMin.y,
                          (i & 4) ? localMax.z : localMin.z);
        const Vec3 w = Vec3(m * Vec4(corner, 1.0f));
        if (i == 0) {
            min = max = w;
        } else {
            min = glm::min(min, w);
            max = glm::max(max, w);
        }
    }
}

}  // namespace eng
