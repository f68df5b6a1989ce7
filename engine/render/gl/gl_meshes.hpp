#pragma once
// GPU copies of meshes: one vertex array per mesh (positions, normals, uvs)
// and one index buffer holding every sub-mesh. Meshes are taken as fixed once
// uploaded; entries of meshes nobody holds are freed by purge().
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/gl_api.hpp"
#include "engine/render/mesh.hpp"

namespace eng {

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    struct Range { uint32_t first = 0, count = 0; };
    std::vector<Range> submeshes;   // index ranges
};

// The vertex layout every GL mesh uses: position 3, normal 3, uv 2.
inline constexpr int kGlFloatsPerVertex = 8;
// Appends m's vertices interleaved; missing uvs are zero, missing normals face -z.
void appendGlVertices(const Mesh& m, std::vector<float>& out);
// Appends the triangles of `sub` shifted by `base`, dropping any triangle that
// names a vertex at or past `vertexCount` (such a triangle is never drawn).
void appendGlTriangles(const std::vector<uint32_t>& sub, uint32_t vertexCount, uint32_t base,
                       std::vector<uint32_t>& out);
// Uploads interleaved vertices and indices as one vertex array with the given index ranges.
GlMesh uploadGlMesh(const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                    std::vector<GlMesh::Range> ranges);
// Frees the GL names of m (if any) and empties it.
void releaseGlMesh(GlMesh& m);

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;   // owns GL names
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    // nullptr for a mesh with no vertices.
    const GlMesh* get(const MeshPtr& mesh);
    void purge();

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        GlMesh gl;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
