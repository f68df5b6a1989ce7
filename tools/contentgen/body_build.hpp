#pragma once
// What the body's mesh builders share (body.cpp, body_face.cpp,
// body_hands.cpp): part names by side, the arm's bands, limbs in rows of
// horizontal rings, and the face, the arms with their hands and the bare
// feet. Not for use outside the body.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/body.hpp"

namespace cg {

inline float gauss(float x, float w) { return std::exp(-(x * x) / (w * w)); }
inline std::string sideName(int side) { return side > 0 ? "Levo" : "Desno"; }

// The arm band (Rame, Nadlaktica A/B, Lakat, Podlaktica A/B/C) at height y.
int armTag(const Body& b, float y, int side);
// A limb as rings every `spacing` metres, with a ring at every cut between
// two parts, each ring's triangles tagged by tag(y).
void addLimb(Mesh& m, const Body& b, const Limb& l, int nu, float spacing, const std::vector<float>& cuts,
             const std::function<int(float)>& tag);

// The head with its eyes, lids, lashes, brows, ears and mouth line ("Glava",
// slots 0 skin, 1 brows, 2 lashes, 3 mouth, 4 eyes).
void addFace(Mesh& m, const Body& b);
// The arm, palm, fingers and thumb of one side.
void addArmAndHand(Mesh& m, const Body& b, int side);
// A point of the bare foot (toes included), always inside Body::foot.
vec3 footSkin(const Body& b, int side, float s, float th);

}  // namespace cg
