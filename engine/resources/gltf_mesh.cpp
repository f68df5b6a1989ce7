/*
 * Turns one mesh of a loaded glTF model into an engine Mesh, with one submesh for each primitive
 * that can be read. A primitive is first read and checked in full into scratch arrays, so a
 * rejected one leaves only a warning and no half-added vertices. Accepted data then either appends
 * new vertices or, when an earlier primitive named the same accessors, adds only indices that
 * point at the vertices already there. Throughout, positions, normals and uvs grow by equal
 * amounts, and the material list stays parallel to the submeshes.
 */
#include <array>
#include <map>

#include <glm/geometric.hpp>

#include "engine/resources/gltf_access.hpp"
#include "engine/resources/gltf_build.hpp"

namespace eng::gltf {
namespace {

// Flat floats, three per position or normal and two per uv. Empty normals or uvs mean the
// primitive has none. Indices count from the primitive's own first vertex.
struct PrimitiveData {
    std::vector<float> positions, normals, uvs;
    std::vector<uint32_t> indices;
};

int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

bool readPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p, PrimitiveData& d, std::string& why) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return why = "not triangles", false;
    const int pos = attribute(p, "POSITION");
    if (pos < 0) return why = "no POSITION", false;
    if (!readFloats(model, pos, 3, d.positions, why)) return false;
    const size_t count = d.positions.size() / 3;
    const int nrm = attribute(p, "NORMAL"), uv = attribute(p, "TEXCOORD_0");
    // append() reads a normal and a uv for each position without checking, so lists of another
    // length have to be refused here.
    if (nrm >= 0 && (!readFloats(model, nrm, 3, d.normals, why) || d.normals.size() != count * 3))
        return why = "bad NORMAL: " + why, false;
    if (uv >= 0 && (!readFloats(model, uv, 2, d.uvs, why) || d.uvs.size() != count * 2))
        return why = "bad TEXCOORD_0: " + why, false;
    if (p.indices >= 0) {
        if (!readIndices(model, p.indices, d.indices, why)) return false;
    } else {
        // Without an index list the vertices are taken in order: six vertices give 0 to 5, two
        // triangles.
        for (uint32_t i = 0; i < count; ++i) d.indices.push_back(i);
    }
    if (d.indices.size() % 3 != 0) return why = "index count is not a multiple of 3", false;
    // This bound is what lets faceNormals() and the rebased indices be used unchecked later.
    for (uint32_t i : d.indices)
        if (i >= count) return why = "index " + std::to_string(i) + " past the vertices", false;
    return true;
}

// Vertex normals from the faces, for primitives that have none.
void faceNormals(const std::vector<Vec3>& pos, const std::vector<uint32_t>& idx, size_t first, std::vector<Vec3>& out) {
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        // The cross product is left unnormalized: its length is twice the triangle's area, so
        // larger faces weigh more in the sum.
        const Vec3 n = glm::cross(pos[idx[t + 1]] - pos[idx[t]], pos[idx[t + 2]] - pos[idx[t]]);
        // Indices count from the start of the mesh but `out` holds one primitive: with first =
        // 100, index 102 adds to out[2].
        for (int k = 0; k < 3; ++k) out[idx[t + size_t(k)] - first] += n;
    }
    for (Vec3& n : out) {
        // A vertex that no triangle uses, or whose faces have no area, sums to zero and gets the
        // up vector instead of a division by zero.
        const float len = glm::length(n);
        n = len > 0 ? n / len : Vec3(0, 1, 0);
    }
}

// The attributes' accessors of a primitive: primitives that name the same
// ones (one vertex list, a material per part) share their vertices.
using AttributeKey = std::array<int, 3>;

AttributeKey attributeKey(const tinygltf::Primitive& p) {
    return {attribute(p, "POSITION"), attribute(p, "NORMAL"), attribute(p, "TEXCOORD_0")};
}

std::vector<uint32_t> rebased(const std::vector<uint32_t>& indices, uint32_t first) {
    std::vector<uint32_t> out;
    out.reserve(indices.size());
    for (uint32_t i : indices) out.push_back(first + i);
    return out;
}

void append(Mesh& mesh, const PrimitiveData& d) {
    // Taken before any vertex is added, so it is the mesh index of this primitive's vertex 0.
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const size_t count = d.positions.size() / 3;
    for (size_t i = 0; i < count; ++i) {
        mesh.positions.emplace_back(d.positions[i * 3], d.positions[i * 3 + 1], d.positions[i * 3 + 2]);
        mesh.uvs.push_back(d.uvs.empty() ? Vec2(0) : Vec2(d.uvs[i * 2], d.uvs[i * 2 + 1]));
        if (!d.normals.empty()) mesh.normals.emplace_back(d.normals[i * 3], d.normals[i * 3 + 1], d.normals[i * 3 + 2]);
    }
    std::vector<uint32_t> indices = rebased(d.indices, first);
    if (d.normals.empty()) {
        std::vector<Vec3> normals(count, Vec3(0));
        // Works on the rebased indices, so the positions must already be in the mesh.
        faceNormals(mesh.positions, indices, first, normals);
        mesh.normals.insert(mesh.normals.end(), normals.begin(), normals.end());
    }
    mesh.submeshes.push_back(std::move(indices));
}

}  // namespace

MeshPtr buildMesh(const tinygltf::Model& model, int index, std::vector<int>& materialOfSubmesh,
                  std::vector<std::string>& warnings) {
    const tinygltf::Mesh& src = model.meshes[size_t(index)];
    auto mesh = std::make_shared<Mesh>();
    mesh->name = src.name.empty() ? "mesh" + std::to_string(index) : src.name;
    materialOfSubmesh.clear();
    std::map<AttributeKey, uint32_t> firstVertexOf;
    for (size_t i = 0; i < src.primitives.size(); ++i) {
        PrimitiveData d;
        std::string why;
        if (!readPrimitive(model, src.primitives[i], d, why)) {
            warnings.push_back("mesh \"" + mesh->name + "\" primitive " + std::to_string(i) + " skipped (" + why + ")");
            continue;
        }
        // Normals made from the faces belong to one primitive's triangles, so
        // only primitives with their own normals share vertices.
        const AttributeKey key = attributeKey(src.primitives[i]);
        const auto shared = key[1] >= 0 ? firstVertexOf.find(key) : firstVertexOf.end();
        if (shared != firstVertexOf.end()) {
            mesh->submeshes.push_back(rebased(d.indices, shared->second));
        } else {
            if (key[1] >= 0) firstVertexOf[key] = static_cast<uint32_t>(mesh->positions.size());
            append(*mesh, d);
        }
        // Reached only by primitives that added a submesh, which keeps both lists aligned after a
        // skip.
        materialOfSubmesh.push_back(src.primitives[i].material);
    }
    if (mesh->submeshes.empty()) return nullptr;
    mesh->computeBounds();
    return mesh;
}

}  // namespace eng::gltf
