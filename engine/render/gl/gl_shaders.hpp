#pragma once
// The renderer's GLSL ES 3.00 programs and their uniform locations.
//   Lit:     meshes with the studio lights, main texture and decal
//   Unlit:   meshes, main texture × main colour, no lighting
//   Dynamic: world-space vertices with colour (sprites, text, particles,
//            small unlit meshes batched on the CPU)
// Attribute locations: 0 position, 1 normal, 2 uv, 3 colour.
#include <string>

#include "engine/render/gl/gl_api.hpp"

namespace eng {

enum class GlProgramKind { Lit, Unlit, Dynamic };
inline constexpr int kGlProgramKinds = 3;   // the kinds above, 0 to 2

struct GlProgram {
    GLuint id = 0;
    GLint model = -1, viewProj = -1, view = -1, normalMatrix = -1;
    GLint mainTex = -1, color = -1, mainST = -1;
    GLint decalTex = -1, decalColor = -1, hasDecal = -1;
};

// Compiles and links one program; on failure returns id 0 and says why.
GlProgram buildProgram(GlProgramKind kind, std::string& error);

}  // namespace eng
