#pragma once
// The pictures the materials use: tileable fabrics (light, tinted by the
// item's colour in the game), eye textures, make-up decals in the head's
// texture layout, and the face's own texture.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/contentgen/image.hpp"

namespace cg {

// Every pattern name fabricTexture draws.
const std::vector<std::string>& fabricPatterns();
// A fabric by pattern name into `out`; false, naming it in `error`, for a
// name that is no pattern (a typing error must not pass for plain cloth).
bool fabricTexture(const std::string& pattern, Image& out, std::string& error, int size = 256);
// An eye: white, the iris in `iris` colour at the centre, a pupil and a glint.
Image eyeTexture(glm::vec3 iris, int size = 128);
// Lips, shadow, blush and liner from a "makeup" entry of garments.json, on
// transparent ground, laid out like the head's texture coordinates.
Image makeupDecal(const nlohmann::json& entry, int size = 256);
// The head's main texture: white skin (tinted by the skin colour) with
// natural lips and a little colour in the cheeks.
Image faceTexture(int size = 256);

}  // namespace cg
