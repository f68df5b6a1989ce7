#pragma once
// The OpenGL ES 3.0 renderer. Needs a current GLES 3 context (eng::SdlApp
// makes one, windowed or offscreen) for its whole life.
//
// Each frame it draws every active camera in depth order (culling mask,
// clear flags, viewport rectangle) into its own frame buffer (4x MSAA when
// the context allows it), resolves it, and copies it to the default frame
// buffer; then it waits until the previous frame has been drawn
// (GlFramePacer), so offscreen GL never piles up frames. readPixels reads
// that resolved frame, so screenshots work after present() too. Opaque draws are sorted by shader and material (fewer
// program and texture switches); queue 3000 and above is blended, back to
// front. Sprites, text, particles and small unlit meshes are built on the
// CPU and drawn in runs sharing a texture; their small pictures are packed
// into atlas pages (GlTextureAtlas) so that runs grow. Shaders: "Lit" (key,
// fill and rim light; main texture × texture scale × main colour,
// "_DecalTex" × "_DecalColor" over it), "Unlit", "UnlitTransparent",
// "Sprite", "Text" (glyph atlases), "Particle".
#include <memory>

#include "engine/render/renderer.hpp"

namespace eng {

class FontLibrary;

struct GlRendererOptions {
    // MSAA samples; 0 or 1: none; -1: 4 on a GPU, none on a software
    // rasteriser (llvmpipe: 4x MSAA triples the frame time there).
    int samples = -1;
    // nullptr: text objects are not drawn (FontLibrary::createDefault has
    // said why, once, at start).
    std::shared_ptr<FontLibrary> fonts;
    bool copyToScreen = true;              // blit each frame to the default frame buffer
};

// nullptr (logged) when the context is not GLES 3 or a shader fails to build.
std::unique_ptr<Renderer> makeGlRenderer(GlRendererOptions options);

}  // namespace eng
