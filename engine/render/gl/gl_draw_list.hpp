#pragma once
// What one camera draws: the visible renderers on its layers (inside its
// view, and not blended with a colour of zero alpha), each turned into draw
// items (one per mesh slot), classified by shader and sorted. Opaque items
// are grouped by program, texture and material, and the groups go nearest
// first (a group is as near as its nearest item), so what lies behind fails
// the depth test before it is shaded; equally near groups keep the program,
// texture and material order. Blended items (queue 3000 and above, or a
// transparent shader) go by queue, then back to front, ties in scene order.
// Both steps reuse the caller's list, so a frame that draws what the last
// one drew allocates nothing.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/gl/gl_shaders.hpp"

namespace eng {

class Scene;
class Camera;
class Renderer3D;
class Material;
class Texture;

enum class DrawSource { Mesh, SmallMesh, Sprite, Text, Particles };

struct DrawItem {
    DrawSource source = DrawSource::Mesh;
    const Renderer3D* renderer = nullptr;
    const Material* material = nullptr;   // nullptr: the source's own colours only
    const Texture* texture = nullptr;     // main texture, for grouping
    int submesh = 0;
    GlProgramKind program = GlProgramKind::Lit;
    bool blended = false;
    int queue = 2000;
    float depth = 0;                      // view-space distance of the bounds' centre
    float groupDepth = 0;                 // opaque: the nearest depth among the items of its material
    int order = 0;                        // scene order
};

// Program and blending for a material's shader name and queue.
struct ShaderTraits {
    GlProgramKind program = GlProgramKind::Lit;
    bool blended = false;
};
ShaderTraits shaderTraits(const Material* m);

// Meshes with at most this many vertices and an unlit shader are batched on the CPU.
constexpr size_t kSmallMeshVertices = 64;

// Replaces `out`'s contents.
void collectDrawItems(const Scene& scene, const Camera& camera, const Mat4& view, const Mat4& viewProj,
                      std::vector<DrawItem>& out);
void sortDrawItems(std::vector<DrawItem>& items);

}  // namespace eng
