#pragma once
// Reading a photo out of the finished frame and encoding it.
#include <cstdint>
#include <vector>

#include "engine/render/texture.hpp"
#include "game/photo/capture_rect.hpp"

namespace eng {
class Renderer;
}

namespace PhotoCapture {

// The square `rect` of the renderer's last frame as an opaque side × side
// texture (rows top-down, alpha 255). A renderer without pixels (the null
// renderer) gives a black square, logged.
eng::TexturePtr readSquare(eng::Renderer& renderer, const Rect& rect);

// The photo as an RGB PNG; false when it cannot be encoded.
bool encode(const eng::Texture& photo, std::vector<uint8_t>& png);

}  // namespace PhotoCapture
