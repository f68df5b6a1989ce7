#pragma once
// Reading glTF accessors into plain arrays, with bounds checked against the
// buffers (a damaged file gives an error, never a read past the end).
#include <cstdint>
#include <string>
#include <vector>

#include <tiny_gltf.h>

namespace eng::gltf {

// `comps` floats per element; normalised integer components are scaled to
// 0..1 (or -1..1). False, with `why`, when the accessor is missing, has
// another element size, or lies outside its buffer.
bool readFloats(const tinygltf::Model& model, int accessor, int comps, std::vector<float>& out, std::string& why);
// Indices of any unsigned integer type.
bool readIndices(const tinygltf::Model& model, int accessor, std::vector<uint32_t>& out, std::string& why);

}  // namespace eng::gltf
