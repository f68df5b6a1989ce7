#pragma once
// PNG files in and out of the engine's RGBA8 textures (rows top-down).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace eng {

// Encodes `texture` as an 8-bit PNG into `out`. With forceOpaque the file is
// RGB (no alpha channel: a photo or a screenshot); otherwise RGBA. False when
// the texture is empty or its pixel buffer does not match its size.
bool encodePng(const Texture& texture, std::vector<uint8_t>& out, bool forceOpaque);

// Decodes PNG bytes (any bit depth or colour type) into an RGBA8 texture
// named `name`; nullptr when the bytes are not a sound PNG.
TexturePtr decodePng(const std::vector<uint8_t>& bytes, std::string name);

// Reads the PNG's header now and decodes its pixels the first time they are
// read (Texture::lazy); nullptr when the bytes are not a PNG whose header
// and chunks are sound. A body that then fails to decode is logged once,
// naming `name`, and reads as white.
TexturePtr decodePngLazily(std::vector<uint8_t> bytes, std::string name);

// The largest picture side read (a header claiming more is refused unread).
constexpr int kMaxImageSide = 8192;

// The width and height the header of a picture (PNG or JPEG) claims, without decoding it; false when the bytes are no picture
// or a JPEG whose tables the decoder could not take (jpeg_tables.hpp).
bool imageSize(const uint8_t* bytes, size_t size, int& width, int& height);

// A PNG or JPEG picture (the formats a model file may embed); nullptr when
// it is neither, cannot be decoded or is larger than kMaxImageSide.
TexturePtr decodeImage(const uint8_t* bytes, size_t size, std::string name);

}  // namespace eng
