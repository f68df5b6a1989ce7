#include "engine/render/gl/gl_merged_meshes.hpp"

namespace eng {

namespace {

constexpr int kFloatsPerVertex = 8;   // as GlMeshCache: position 3, normal 3, uv 2

void release(GlMesh& m) {
    if (!m.vao) return;
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GlMesh{};
}

// Each slot's mesh's vertices, then its sub-mesh's triangles re-based onto
// them (triangles naming a missing vertex are dropped, as GlMeshCache does).
void join(const std::vector<GlMergedMeshes::Slot>& slots, std::vector<float>& v, std::vector<uint32_t>& idx) {
    for (const auto& [mesh, sub] : slots) {
        const Mesh& m = *mesh;
        const auto base = static_cast<uint32_t>(v.size() / kFloatsPerVertex);
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vec3 p = m.positions[i];
            const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3(0, 0, -1);
            const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        if (sub < 0 || static_cast<size_t>(sub) >= m.submeshes.size()) continue;
        const auto& s = m.submeshes[static_cast<size_t>(sub)];
        const auto count = static_cast<uint32_t>(m.positions.size());
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            if (s[i] >= count || s[i + 1] >= count || s[i + 2] >= count) continue;
            idx.insert(idx.end(), {base + s[i], base + s[i + 1], base + s[i + 2]});
        }
    }
}

GlMesh upload(const std::vector<float>& v, const std::vector<uint32_t>& idx) {
    GlMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.submeshes.push_back({0, static_cast<uint32_t>(idx.size())});
    return g;
}

}  // namespace

GlMergedMeshes::~GlMergedMeshes() {
    for (auto& [key, e] : entries_) release(e.gl);
}

const GlMesh* GlMergedMeshes::get(const std::vector<Slot>& slots, int64_t frame) {
    key_.clear();
    for (const auto& [mesh, sub] : slots) key_.emplace_back(mesh.get(), sub);
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        bool alive = true;
        for (size_t i = 0; i < slots.size() && alive; ++i) alive = it->second.owners[i].lock() == slots[i].first;
        if (!alive) {   // a mesh freed and another made at its address: join again
            release(it->second.gl);
            entries_.erase(it);
            it = entries_.end();
        }
    }
    if (it == entries_.end()) {
        std::vector<float> v;
        std::vector<uint32_t> idx;
        join(slots, v, idx);
        Entry e;
        for (const auto& s : slots) e.owners.push_back(s.first);
        if (!idx.empty()) e.gl = upload(v, idx);
        it = entries_.emplace(key_, std::move(e)).first;
    }
    it->second.lastUsed = frame;
    return it->second.gl.vao ? &it->second.gl : nullptr;
}

void GlMergedMeshes::purge(int64_t olderThan) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        bool gone = it->second.lastUsed < olderThan;
        for (const auto& o : it->second.owners) gone = gone || o.expired();
        if (gone) {
            release(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
