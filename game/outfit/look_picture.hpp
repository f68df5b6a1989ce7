#pragma once
// A look's picture: the square of a finished frame around the model, made
// small (an average of the pixels each small pixel covers) and written as a
// PNG file of its own in the writable folder.
#include <filesystem>
#include <string>

#include "engine/render/texture.hpp"

namespace LookPicture {

// `square` (side × side, RGBA) scaled to `side` × `side`.
eng::TexturePtr shrink(const eng::Texture& square, int side);

// Writes `picture` as "Look_N.png" with the first N from 1 whose file does
// not exist yet; the file name, or empty (with `error`) when it failed.
std::string save(const eng::Texture& picture, const std::filesystem::path& folder, std::string& error);

}  // namespace LookPicture
