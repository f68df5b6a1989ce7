#pragma once
// Material files (".mat.json"):
//   {"shader": "Lit", "color": [r,g,b,a], "mainTexture": "GenTextures/x",
//    "textureScale": [1,1], "textureOffset": [0,0], "renderQueue": 2000,
//    "colors": {"_DecalColor": [r,g,b,a]}, "textures": {"_DecalTex": "SminkaTexture/y"}}
// Every key is optional; a colour of three numbers has alpha 1. Texture
// paths are content paths without extension.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.hpp"

namespace eng {

using TextureLoader = std::function<TexturePtr(std::string_view path)>;

// nullptr, with `why`, when the text is not JSON or not an object. A value
// of the wrong kind is logged naming `file`, the material and the key, and
// the default stays. A texture that does not load is left unset and named in
// `warnings`.
MaterialPtr readMaterialFile(std::string_view text, std::string name, std::string_view file,
                             const TextureLoader& loadTexture, std::string& why, std::vector<std::string>& warnings);

}  // namespace eng
