/*
 * Gives resource tests a private directory on disk and makes the bytes they put there: PNG
 * pictures, base64 text and the buffer part of a glTF file. GltfBuffer gathers bytes, views and
 * accessors in step through its add calls; finish then copies all three into a JSON document, the
 * bytes as a data URI.
 */
#include "content_folder.hpp"

#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "engine/resources/png.hpp"

namespace fs = std::filesystem;

namespace testres {

ContentFolder::ContentFolder() {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, the counter keeps folders
    // within one process apart.
    dir_ = fs::temp_directory_path() / ("atelier-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A run that died before its destructor may have left files under a reused process id.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

ContentFolder::~ContentFolder() { fs::remove_all(dir_); }

void ContentFolder::write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = dir_ / relative;
    // An ofstream does not make missing directories, so "FBX/a.gltf" needs FBX first.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ContentFolder::png(int w, int h, uint8_t seed) const {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.insert(px.end(), {uint8_t(x * 10), uint8_t(y * 10), seed, 255});
    std::vector<uint8_t> out;
    EXPECT_TRUE(eng::encodePng(eng::Texture("t", w, h, px), out, false));
    return std::string(out.begin(), out.end());
}

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes fill 24 bits, read out as four 6-bit indices. The single byte 0x4D gives 19,
        // 16 and two pads: "TQ==".
        uint32_t v = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

int GltfBuffer::add(const void* data, size_t size, int componentType, const char* type, int count) {
    while (bytes_.size() % 4) bytes_.push_back(0);
    const size_t offset = bytes_.size();
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
    views_.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", size}});
    // Each call adds one view and one accessor, so both have the same index.
    accessors_.push_back({{"bufferView", views_.size() - 1}, {"componentType", componentType}, {"count", count}, {"type", type}});
    return static_cast<int>(accessors_.size() - 1);
}

int GltfBuffer::addFloats(const std::vector<float>& v, const char* type, int count) {
    const int index = add(v.data(), v.size() * sizeof(float), 5126, type, count);
    if (std::string(type) == "VEC3") {   // POSITION needs bounds
        // The bounds start inside out, so the first vertex replaces both; i % 3 picks the axis.
        eng::Json mn = {1e30, 1e30, 1e30}, mx = {-1e30, -1e30, -1e30};
        for (size_t i = 0; i < v.size(); ++i) {
            mn[i % 3] = std::min(mn[i % 3].get<double>(), double(v[i]));
            mx[i % 3] = std::max(mx[i % 3].get<double>(), double(v[i]));
        }
        accessors_[size_t(index)]["min"] = mn;
        accessors_[size_t(index)]["max"] = mx;
    }
    return index;
}

int GltfBuffer::addIndices8(const std::vector<uint8_t>& v) { return add(v.data(), v.size(), 5121, "SCALAR", int(v.size())); }

int GltfBuffer::addIndices16(const std::vector<uint16_t>& v) {
    return add(v.data(), v.size() * 2, 5123, "SCALAR", int(v.size()));
}

void GltfBuffer::finish(eng::Json& doc) const {
    // This is a copy of the current state: accessors added later do not reach `doc`.
    doc["buffers"] = {{{"byteLength", bytes_.size()}, {"uri", "data:application/octet-stream;base64," + base64(bytes_)}}};
    doc["bufferViews"] = views_;
    doc["accessors"] = accessors_;
}

}  // namespace testres
