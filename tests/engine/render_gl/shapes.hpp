#pragma once
// Small procedural meshes for the studio test scene (uvs with v = 0 at the top).
#include "engine/render/mesh.hpp"

namespace gltest {

eng::MeshPtr sphereMesh(float radius, int rings, int segments);
// A surface of revolution: radius `r0` at y = 0 to `r1` at y = height.
eng::MeshPtr latheMesh(float r0, float r1, float height, int segments);

}  // namespace gltest
