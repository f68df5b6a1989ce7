#pragma once
// The pictures the materials use: tileable fabrics (light, tinted by the
// item's colour in the game), eye textures, make-up decals in the head's
// texture layout, and the face's own texture.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/contentgen/image.hpp"

namespace cg {

// A fabric by pattern name; unknown names give plain cloth.
Image fabricTexture(const std::string& pattern, int size = 256);
// An eye: white, the iris in `iris` colour at the centre, a pupil and a glint.
Image eyeTexture(glm::vec3 iris, int size = 128);
// Lips, shadow, blush and liner from a "makeup" entry of garments.json, on
// transparent ground, laid out like the head's texture coordinates.
Image makeupDecal(const nlohmann::json& entry, int size = 256);
// The head's main texture: white skin (tinted by the skin colour) with
// natural lips and a little colour in the cheeks.
Image faceTexture(int size = 256);

}  // namespace cg
