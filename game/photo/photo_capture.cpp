/*
 * Turns part of the finished frame into a photo file in two stages. readSquare copies the pixels
 * out of the renderer into a texture; encodeAndSave then makes the PNG and lets PhotoFiles::save
 * settle the number. startSaving runs that second stage as a background task on its own copy of
 * the texture, so the frame loop can go on.
 */
#include "game/photo/photo_capture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/resources/png.hpp"
#include "game/photo/photo_files.hpp"

namespace PhotoCapture {

eng::TexturePtr readSquare(eng::Renderer& renderer, const Rect& rect) {
    const size_t bytes = size_t(rect.side) * size_t(rect.side) * 4;
    std::vector<uint8_t> rgba;
    const bool read = renderer.hasPixels() && renderer.readPixels(rect.left, rect.bottom, rect.side, rect.side, rgba);
    // A square of side 2 must give exactly 2 × 2 × 4 = 16 bytes; any other size takes the black
    // fallback too.
    if (!read || rgba.size() != bytes) {
        eng::Log::warning("Photo: the renderer has no pixels to read; the photo is black");
        rgba.assign(bytes, 0);
    }
    // Blending leaves alpha below 1 in the frame; a photo is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return std::make_shared<eng::Texture>("Photo", rect.side, rect.side, std::move(rgba));
}

bool encode(const eng::Texture& photo, std::vector<uint8_t>& png) { return eng::encodePng(photo, png, true); }

Saved encodeAndSave(const eng::Texture& photo, const std::string& folder, int from) {
    Saved out;
    // Set before encoding, so a failed encode still reports the number it was asked to start from.
    out.number = from;
    if (!encode(photo, out.png)) {
        out.error = "the picture could not be encoded";
        return out;
    }
    out.ok = PhotoFiles::save(folder, out.number, out.png, out.error);
    return out;
}

std::unique_ptr<eng::BackgroundTask<Saved>> startSaving(const eng::Texture& photo, std::string folder, int from) {
    auto work = [copy = eng::Texture(photo), folder = std::move(folder), from] {
        return encodeAndSave(copy, folder, from);
    };
    return std::make_unique<eng::BackgroundTask<Saved>>(std::move(work));
}

}  // namespace PhotoCapture
