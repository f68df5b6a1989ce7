// A glTF or GLB model file (the first byte picks which) built into objects.
#include "engine/resources/gltf_build.hpp"
#include "engine/scene/scene.hpp"
#include "tests/fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    const auto file = fuzz::scratch() / (data[0] & 1 ? "model.glb" : "model.gltf");
    fuzz::writeFile(file, fuzz::text(data + 1, size - 1));
    eng::Scene scene;
    std::string why;
    std::vector<std::string> warnings;
    eng::gltf::loadPrefab(file, "model", scene, nullptr, why, warnings);
    return 0;
}
