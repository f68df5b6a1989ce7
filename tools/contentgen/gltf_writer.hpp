#pragma once
// Writes a model as binary glTF 2.0 (.glb) through tinygltf: a node tree,
// meshes with one primitive per material slot, materials, and one animation
// of rotation/scale keys per node.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tools/contentgen/mesh.hpp"

namespace cg {

struct GltfMaterial {
    std::string name;
    vec4 color{1, 1, 1, 1};
    std::string textureUri;   // relative to the .glb; empty: none
    bool doubleSided = false;
    float roughness = 0.8f;
    float metallic = 0.f;
};

struct GltfNode {
    std::string name;
    int mesh = -1;                   // index into GltfModel::meshes
    std::vector<int> materials;      // material per slot of that mesh
    vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    vec3 scale{1};
    std::vector<GltfNode> children;
};

struct GltfTrack {
    std::string node;                // node name
    std::vector<float> times;
    std::vector<glm::quat> rotations;   // empty: not animated
    std::vector<vec3> scales;           // empty: not animated
    std::vector<vec3> translations;     // empty: not animated
};

struct GltfModel {
    std::string sceneName;
    std::vector<GltfNode> roots;
    std::vector<Mesh> meshes;
    std::vector<GltfMaterial> materials;
    std::string animationName;
    bool loop = true;   // written as the animation's extras {"wrap": "loop"}
    std::vector<GltfTrack> tracks;
};

// Returns false (and says why in `error`) when the file could not be written.
bool writeGlb(const GltfModel& model, const std::string& path, std::string& error);

}  // namespace cg
