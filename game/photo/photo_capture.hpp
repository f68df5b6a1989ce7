#pragma once
// Reading a photo out of the finished frame and encoding it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/background_task.hpp"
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

// A photo encoded and written as a new photo file (PhotoFiles::save).
struct Saved {
    bool ok = false;
    int number = 0;            // the number of the file written (or tried)
    std::string error;         // why it was not written
    std::vector<uint8_t> png;  // the bytes written
};

// Encodes `photo` and writes it under the first free number from `from` on.
// Touches nothing but its arguments and the folder, so it may run off the
// frame loop (logging is left to the caller).
Saved encodeAndSave(const eng::Texture& photo, const std::string& folder, int from);

// encodeAndSave off the frame loop, on a copy of the pixels: the caller polls
// the task and then reads its Saved (destroying the task waits for it).
std::unique_ptr<eng::BackgroundTask<Saved>> startSaving(const eng::Texture& photo, std::string folder, int from);

}  // namespace PhotoCapture
