/*
 * Turns meshes into interleaved vertex and index buffers on the GPU and keeps one copy per mesh.
 * The append functions build the CPU arrays, uploadGlMesh() makes the GL objects from them, and
 * GlMeshCache ties each result to its mesh through a weak pointer. GlMesh doesn't free its GL
 * names itself, so whoever holds one must pass it to releaseGlMesh() while the context is current.
 */
#include "engine/render/gl/gl_meshes.hpp"

namespace eng {

namespace {

GlMesh upload(const Mesh& m) {
    std::vector<float> v;
    v.reserve(m.positions.size() * kGlFloatsPerVertex);
    appendGlVertices(m, v);
    std::vector<uint32_t> indices;
    std::vector<GlMesh::Range> ranges;
    const auto vertexCount = static_cast<uint32_t>(m.positions.size());
    for (const auto& sub : m.submeshes) {
        GlMesh::Range r{static_cast<uint32_t>(indices.size()), 0};
        appendGlTriangles(sub, vertexCount, 0, indices);
        r.count = static_cast<uint32_t>(indices.size()) - r.first;
        // Pushed even when no triangle was kept, so a range's position matches its sub-mesh's
        // number. Sub-meshes of 6 and 3 valid indices give {0, 6} and {6, 3}.
        ranges.push_back(r);
    }
    return uploadGlMesh(v, indices, std::move(ranges));
}

}  // namespace

void appendGlVertices(const Mesh& m, std::vector<float>& out) {
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vec3 p = m.positions[i];
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1);
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
}

void appendGlTriangles(const std::vector<uint32_t>& sub, uint32_t vertexCount, uint32_t base,
                       std::vector<uint32_t>& out) {
    // One or two indices left over at the end form no triangle and are ignored.
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
        // Checked before base is added, as the indices count from the mesh's own first vertex.
        if (sub[i] >= vertexCount || sub[i + 1] >= vertexCount || sub[i + 2] >= vertexCount) continue;
        out.insert(out.end(), {base + sub[i], base + sub[i + 1], base + sub[i + 2]});
    }
}

GlMesh uploadGlMesh(const std::vector<float>& v, const std::vector<uint32_t>& idx,
                    std::vector<GlMesh::Range> ranges) {
    GlMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = kGlFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // The vertex array records this binding, so it must still be bound here; drawing then needs
    // only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding can't replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    g.submeshes = std::move(ranges);
    return g;
}

void releaseGlMesh(GlMesh& m) {
    if (!m.vao) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    // With vao back at 0, a second release does nothing.
    m = GlMesh{};
}

GlMeshCache::~GlMeshCache() {
    for (auto& [ptr, e] : entries_) releaseGlMesh(e.gl);
}

const GlMesh* GlMeshCache::get(const MeshPtr& mesh) {
    if (!mesh || mesh->positions.empty()) return nullptr;
    Entry& e = entries_[mesh.get()];
    // A new entry has an empty owner, and one whose mesh was freed locks to null, so both differ
    // from mesh and are uploaded, even when a new mesh reuses the old address.
    if (e.owner.lock() != mesh) {
        if (e.gl.vao) releaseGlMesh(e.gl);
        e.owner = mesh;
        e.gl = upload(*mesh);   // out-of-range indices are dropped, never drawn
    }
    return &e.gl;
}

void GlMeshCache::purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            releaseGlMesh(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
