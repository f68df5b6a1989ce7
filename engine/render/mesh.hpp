#pragma once
// Triangle mesh data: positions, normals, uvs, one index list per sub-mesh
// (one sub-mesh per material slot).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::vector<uint32_t>> submeshes;
    Vec3 boundsMin{0}, boundsMax{0};   // local bounds
    void computeBounds();
    int triangleCount() const;

    uint32_t gpuHandle = 0;   // backend slot
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
