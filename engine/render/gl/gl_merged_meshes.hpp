#pragma once
// GPU copies of mesh slots drawn together: opaque slots with the same
// material and the same model matrix (the parts of one figure) are joined
// into one vertex array and drawn in one call. A joined copy is made the
// first frame a set of slots is drawn together and kept while it is drawn;
// purge() frees those whose meshes are gone or that were not drawn since
// the last purge. Looking up a set made before allocates nothing.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/gl/gl_meshes.hpp"

namespace eng {

class GlMergedMeshes {
public:
    using Slot = std::pair<MeshPtr, int>;   // a mesh and one of its sub-meshes

    GlMergedMeshes() = default;
    ~GlMergedMeshes();
    GlMergedMeshes(const GlMergedMeshes&) = delete;   // owns GL names
    GlMergedMeshes& operator=(const GlMergedMeshes&) = delete;

    // The joined copy of `slots` (in that order), one index range; made now
    // when it is new. nullptr when the slots hold no triangles.
    const GlMesh* get(const std::vector<Slot>& slots, int64_t frame);
    void purge(int64_t olderThan);

private:
    using Key = std::vector<std::pair<const Mesh*, int>>;
    struct Entry {
        std::vector<std::weak_ptr<Mesh>> owners;
        GlMesh gl;
        int64_t lastUsed = 0;
    };
    Key key_;   // scratch of get(), kept so a look-up allocates nothing
    std::map<Key, Entry> entries_;
};

}  // namespace eng
