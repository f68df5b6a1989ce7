#pragma once
// glTF files into prefab objects (used by Resources).
//
// The object tree: the root is named after the file. When the file's scene
// has exactly one root node, that node is the root (its transform, mesh and
// children; its own name gives way to the file's). Otherwise every root node
// becomes a child of a root with the identity transform. Every node is one
// object with its name (an unnamed node is "node<index>") and its
// translation, rotation and scale (a matrix is decomposed). Coordinates are
// taken as they are, with no change of axes.
// A node's mesh becomes a MeshRenderer: one Mesh with one sub-mesh per
// triangle primitive (POSITION, NORMAL, TEXCOORD_0; indices of any unsigned
// type) and material slot i = the material of primitive i. Nodes that share
// a glTF mesh share the Mesh. Each glTF material is one shared Material
// ("Lit"; base colour factor -> "_Color", base colour texture -> main
// texture), named after the glTF material; primitives without one share a
// white "Default" material.
// Animations become clips of one Animation component on the root (see
// gltf_clips.cpp).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/game_object.hpp"

namespace eng::gltf {

// A texture that the file names by URI (percent-decoded, relative to the
// file's folder); nullptr when there is none.
using TextureByUri = std::function<TexturePtr(const std::string& uri)>;

// Node trees deeper than this are refused: no garment needs it, and deeper
// object chains are slow to place and to walk.
constexpr int kMaxNodeDepth = 256;

// Reads `file` and builds its tree in `scene`. nullptr, with `why`, when the
// file cannot be read or its nodes nest deeper than kMaxNodeDepth;
// `warnings` lists what was skipped.
GameObject* loadPrefab(const std::filesystem::path& file, const std::string& rootName, Scene& scene,
                       const TextureByUri& textureByUri, std::string& why, std::vector<std::string>& warnings);

// One glTF mesh; `warnings` gets the primitives that were skipped. nullptr
// when no primitive could be read.
MeshPtr buildMesh(const tinygltf::Model& model, int mesh, std::vector<int>& materialOfSubmesh,
                  std::vector<std::string>& warnings);

// The animations of the file as clips on `root`; `objects` maps node index to object.
void addAnimations(const tinygltf::Model& model, const std::map<int, GameObject*>& objects, GameObject& root,
                   std::vector<std::string>& warnings);

}  // namespace eng::gltf
