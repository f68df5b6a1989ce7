/*
 * Joins several mesh slots into one GL mesh and caches it under the ordered list of mesh addresses
 * and sub-mesh numbers. get() joins and uploads only when no entry matches or when an entry's weak
 * owners show that an address now belongs to another mesh. Those owners keep no mesh alive, so
 * purge() drops entries by dead owner as well as by age. A returned pointer lasts until its entry
 * is erased.
 */
#include "engine/render/gl/gl_merged_meshes.hpp"

namespace eng {

namespace {

// Each slot's mesh's vertices, then its sub-mesh's triangles re-based onto
// them (triangles naming a missing vertex are dropped, as GlMeshCache does).
void join(const std::vector<GlMergedMeshes::Slot>& slots, std::vector<float>& v, std::vector<uint32_t>& idx) {
    for (const auto& [mesh, sub] : slots) {
        const Mesh& m = *mesh;
        // Taken before this mesh's vertices go in: after a first mesh of 4 vertices, v holds 32
        // floats, so the next base is 32 / 8 = 4.
        const auto base = static_cast<uint32_t>(v.size() / kGlFloatsPerVertex);
        appendGlVertices(m, v);
        if (sub < 0 || static_cast<size_t>(sub) >= m.submeshes.size()) continue;
        appendGlTriangles(m.submeshes[static_cast<size_t>(sub)], static_cast<uint32_t>(m.positions.size()), base,
                          idx);
    }
}

}  // namespace

GlMergedMeshes::~GlMergedMeshes() {
    for (auto& [key, e] : entries_) releaseGlMesh(e.gl);
}

const GlMesh* GlMergedMeshes::get(const std::vector<Slot>& slots, int64_t frame) {
    key_.clear();
    for (const auto& [mesh, sub] : slots) key_.emplace_back(mesh.get(), sub);
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        bool alive = true;
        for (size_t i = 0; i < slots.size() && alive; ++i) alive = it->second.owners[i].lock() == slots[i].first;
        if (!alive) {   // a mesh freed and another made at its address: join again
            releaseGlMesh(it->second.gl);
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
        // Without triangles the entry is kept with no GL names, so later calls find it and return
        // nullptr without joining again.
        if (!idx.empty()) e.gl = uploadGlMesh(v, idx, {{0, static_cast<uint32_t>(idx.size())}});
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
            releaseGlMesh(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
