#include "engine/render/primitives.hpp"

namespace eng {

namespace {

// Adds one square face: centre c, axes u (right) and v (up), normal n.
// Textures keep their first row at v = 0, so the face's top edge gets v = 0
// and a picture shows upright, as on sprites and glTF meshes.
void addFace(Mesh& m, Vec3 c, Vec3 u, Vec3 v, Vec3 n) {
    const auto base = static_cast<uint32_t>(m.positions.size());
    const Vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uvs[i]);
    }
    if (m.submeshes.empty()) m.submeshes.emplace_back();
    auto& idx = m.submeshes.front();
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
}

}  // namespace

MeshPtr makeQuadMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "quad";
    addFace(*m, Vec3(0), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0, -1));
    m->computeBounds();
    return m;
}

MeshPtr makeCubeMesh() {
    auto m = std::make_shared<Mesh>();
    m->name = "cube";
    const float h = 0.5f;
    addFace(*m, Vec3(0, 0, -h), Vec3(h, 0, 0), Vec3(0, h, 0), Vec3(0, 0, -1));
    addFace(*m, Vec3(0, 0, h), Vec3(-h, 0, 0), Vec3(0, h, 0), Vec3(0, 0, 1));
    addFace(*m, Vec3(-h, 0, 0), Vec3(0, 0, -h), Vec3(0, h, 0), Vec3(-1, 0, 0));
    addFace(*m, Vec3(h, 0, 0), Vec3(0, 0, h), Vec3(0, h, 0), Vec3(1, 0, 0));
    addFace(*m, Vec3(0, h, 0), Vec3(h, 0, 0), Vec3(0, 0, h), Vec3(0, 1, 0));
    addFace(*m, Vec3(0, -h, 0), Vec3(h, 0, 0), Vec3(0, 0, -h), Vec3(0, -1, 0));
    m->computeBounds();
    return m;
}

MeshPtr makePrimitiveMesh(std::string_view name) {
    if (name == "quad") return makeQuadMesh();
    if (name == "cube") return makeCubeMesh();
    return nullptr;
}

}  // namespace eng
