#pragma once
// Turns sprites, text, particles and small unlit meshes into world-space
// vertices. Each call appends to the geometry and reports the pieces it made:
// index ranges that share one texture (text may span several atlas pages).
#include <vector>

#include "engine/render/gl/gl_dynamic.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class Material;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class ParticleEmitter;
struct TextLayout;

struct DynamicPiece {
    TexturePtr texture;   // nullptr: white
    uint32_t first = 0, count = 0;
    bool repeat = false;
    int atlasPage = -1;   // set when the texture was found in the atlas and the uvs moved there
};

class DynamicBuilder {
public:
    DynamicBuilder(DynamicGeometry& geometry, std::vector<DynamicPiece>& pieces) : geo_(geometry), pieces_(pieces) {}

    void sprite(const SpriteRenderer& s, const Material* m);
    // `layout` is t's text laid out with the library whose atlas `pages` are.
    void text(const TextMesh& t, const Material* m, const TextLayout& layout, const std::vector<TexturePtr>& pages);
    // `cameraToWorld` gives the billboards' right and up axes.
    void particles(const ParticleEmitter& p, const Material* m, const Mat4& cameraToWorld, const TexturePtr& dot);
    // `vertices` and `indices` are scratch space, kept by the caller between frames.
    void smallMesh(const MeshRenderer& r, int submesh, const Material* m, std::vector<DynamicVertex>& vertices,
                   std::vector<uint32_t>& indices);

private:
    void piece(TexturePtr texture, uint32_t first, bool repeat);
    DynamicGeometry& geo_;
    std::vector<DynamicPiece>& pieces_;
};

// A soft round dot for particles with no texture of their own.
TexturePtr makeParticleDot();

}  // namespace eng
