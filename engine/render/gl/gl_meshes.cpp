#include "engine/render/gl/gl_meshes.hpp"

namespace eng {

namespace {

constexpr int kFloatsPerVertex = 8;   // position 3, normal 3, uv 2

// Interleaved position, normal, uv; missing uvs are zero, missing normals face -z.
std::vector<float> interleave(const Mesh& m) {
    std::vector<float> v;
    v.reserve(m.positions.size() * kFloatsPerVertex);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1);
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    return v;
}

GlMesh upload(const Mesh& m) {
    GlMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    const std::vector<float> v = interleave(m);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));

    std::vector<uint32_t> indices;
    const auto vertexCount = static_cast<uint32_t>(m.positions.size());
    for (const auto& sub : m.submeshes) {
        GlMesh::Range r{static_cast<uint32_t>(indices.size()), 0};
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            if (sub[i] >= vertexCount || sub[i + 1] >= vertexCount || sub[i + 2] >= vertexCount) continue;
            indices.insert(indices.end(), {sub[i], sub[i + 1], sub[i + 2]});
        }
        r.count = static_cast<uint32_t>(indices.size()) - r.first;
        g.submeshes.push_back(r);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    return g;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [ptr, e] : entries_) release(e.gl);
}

void GlMeshCache::release(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GlMesh{};
}

const GlMesh* GlMeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    if (e.owner.lock() != mesh) {
        if (e.gl.vao) release(e.gl);
        e.owner = mesh;
        e.gl = upload(*mesh);   // out-of-range indices are dropped, never drawn
    }
    return &e.gl;
}

void GlMeshCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
