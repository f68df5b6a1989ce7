#pragma once
// A check of JPEG bytes before they reach the picture decoder.
#include <cstddef>
#include <cstdint>

namespace eng {

// False when a Huffman table of the JPEG bytes declares more than 256 codes
// (the decoder would write past its tables); true for sound JPEG bytes and
// for bytes that are no JPEG at all. Markers are walked as the decoder walks
// them, so a table it would read is never passed over.
bool jpegHuffmanTablesFit(const uint8_t* bytes, size_t size);

}  // namespace eng
