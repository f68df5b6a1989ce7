#pragma once
// Built-in meshes for scene files and tests.
#include <string_view>

#include "engine/render/mesh.hpp"

namespace eng {

// A 1x1 quad in the x/y plane centred on the origin, facing -Z (towards a
// camera that looks along +Z at it); uvs (0,0) bottom left to (1,1).
MeshPtr makeQuadMesh();
// A 1x1x1 cube centred on the origin, 24 vertices with face normals.
MeshPtr makeCubeMesh();
// "quad" or "cube"; nullptr for any other name.
MeshPtr makePrimitiveMesh(std::string_view name);

}  // namespace eng
