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
    static void release(GlMesh& m);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
