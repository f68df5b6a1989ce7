/*
 * Derives a mesh's bounding box and triangle count from its lists; computeBounds must run again
 * after positions change.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>

namespace eng {

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starting from a vertex keeps the origin out of a box that lies away from it.
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

int Mesh::triangleCount() const {
    size_t indices = 0;
    for (const auto& s : submeshes) indices += s.size();
    return static_cast<int>(indices / 3);
}

}  // namespace eng
