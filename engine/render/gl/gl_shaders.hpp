#pragma once
// The renderer's GLSL ES 3.00 programs and their uniform locations.
//   Lit:     meshes with the studio lights (worked out per vertex), main
//            texture and decal; the same lights with the main texture only
//            (LitTextured) or with the main colour alone (LitPlain), for
//            materials with less: on software GL each texture read is a
//            large part of a pixel
//   Unlit:   meshes, main texture × main colour, no lighting
//   Dynamic: world-space vertices with colour (sprites, text, particles,
//            small unlit meshes batched on the CPU)
// Attribute locations: 0 position, 1 normal, 2 uv, 3 colour.
#include <string>

#include "engine/render/gl/gl_api.hpp"

namespace eng {

enum class GlProgramKind { Lit, LitTextured, LitPlain, Unlit, Dynamic };
inline constexpr int kGlProgramKinds = 5;   // the kinds above, 0 to 4

struct GlProgram {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, view = -1, normalMatrix = -1;
    GLint mainTex = -1, color = -1, mainST = -1;
    GLint decalTex = -1, decalColor = -1;
};

// Compiles and links one program; on failure returns id 0 and says why.
GlProgram buildProgram(GlProgramKind kind, std::string& error);

}  // namespace eng
