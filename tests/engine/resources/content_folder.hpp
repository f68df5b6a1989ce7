#pragma once
// A throw-away content folder for resource tests, and small file writers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/json.hpp"

namespace testres {

class ContentFolder {
public:
    ContentFolder();
    ~ContentFolder();
    const std::filesystem::path& path() const { return dir_; }
    void write(const std::string& relative, const std::string& bytes) const;
    // A w x h PNG whose pixel (x, y) is (x*10, y*10, seed, 255).
    std::string png(int w, int h, uint8_t seed) const;

private:
    std::filesystem::path dir_;
};

std::string base64(const std::vector<uint8_t>& bytes);

// Builds the binary buffer of a glTF file: each add* appends an accessor
// (4-byte aligned) and returns its index.
class GltfBuffer {
public:
    int addFloats(const std::vector<float>& values, const char* type, int count);
    int addIndices8(const std::vector<uint8_t>& values);
    int addIndices16(const std::vector<uint16_t>& values);
    // Puts "buffers", "bufferViews" and "accessors" into `doc` (data URI).
    void finish(eng::Json& doc) const;

private:
    int add(const void* data, size_t bytes, int componentType, const char* type, int count);
    std::vector<uint8_t> bytes_;
    eng::Json views_ = eng::Json::array(), accessors_ = eng::Json::array();
};

}  // namespace testres
