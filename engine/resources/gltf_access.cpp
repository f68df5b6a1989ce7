/*
 * Copies glTF accessors out of their buffers into plain arrays, converting the elements to floats
 * or 32-bit indices on the way. Both readers first call locate(), which checks the accessor, its
 * view and its buffer and fills a View. Their loops then step through that View with no bounds
 * checks of their own, so every address they read depends on locate() having succeeded.
 */
#include "engine/resources/gltf_access.hpp"

#include <algorithm>
#include <cstring>

namespace eng::gltf {
namespace {

struct View {
    const uint8_t* base = nullptr;   // null: every element is zero
    size_t stride = 0;
    size_t count = 0;
};

// Whether `count` elements of `elem` bytes, `stride` apart from `offset` in
// the view, lie inside both the view and its buffer. Each step is bounded
// before it is added or multiplied, so huge values from a file cannot wrap.
bool fitsInView(size_t bufferSize, const tinygltf::BufferView& bv, size_t offset, size_t count, size_t stride,
                size_t elem) {
    if (bv.byteOffset > bufferSize) return false;
    const size_t usable = std::min(bv.byteLength, bufferSize - bv.byteOffset);   // of the view
    if (offset > usable) return false;
    const size_t room = usable - offset;
    if (count == 0) return true;
    // The last element needs only its own bytes, not a whole stride: with room 28, elem 12 and
    // stride 16, a count of 2 fits (1 <= 16 / 16) and 3 does not. Testing elem <= room first keeps
    // the subtraction from wrapping, and the stride is never zero because locate() refuses one
    // smaller than the element.
    return elem <= room && count - 1 <= (room - elem) / stride;
}

bool locate(const tinygltf::Model& model, int index, int wantComps, View& v, const tinygltf::Accessor*& acc,
            std::string& why) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) return why = "no accessor " + std::to_string(index), false;
    acc = &model.accessors[size_t(index)];
    if (acc->sparse.isSparse) return why = "sparse accessors are not supported", false;
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc->type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc->componentType));
    // The tinygltf helpers return -1 for a type they do not know, so it is refused here before
    // either number is cast to size_t.
    if (comps != wantComps || size <= 0) return why = "accessor " + std::to_string(index) + " has the wrong type", false;
    v.count = acc->count;
    // With no buffer view there are no bytes to check the count against, so this cap of 16,777,216
    // elements bounds what the readers allocate.
    constexpr size_t kMaxZeroElements = size_t(1) << 24;   // an accessor with no data is all zeros
    if (acc->bufferView < 0) {
        if (v.count > kMaxZeroElements) return why = "accessor " + std::to_string(index) + " is too large", false;
        return true;
    }
    if (acc->bufferView >= static_cast<int>(model.bufferViews.size())) return why = "bad buffer view", false;
    const tinygltf::BufferView& bv = model.bufferViews[size_t(acc->bufferView)];
    if (bv.buffer < 0 || bv.buffer >= static_cast<int>(model.buffers.size())) return why = "bad buffer", false;
    const std::vector<unsigned char>& data = model.buffers[size_t(bv.buffer)].data;
    const size_t elem = size_t(comps) * size_t(size);
    // A byteStride of 0 means tightly packed elements: three floats are then 12 bytes apart.
    v.stride = bv.byteStride ? bv.byteStride : elem;
    if (v.stride < elem || !fitsInView(data.size(), bv, acc->byteOffset, v.count, v.stride, elem))
        return why = "accessor " + std::to_string(index) + " lies outside its buffer", false;
    v.base = data.data() + bv.byteOffset + acc->byteOffset;
    return true;
}

template <class T>
T load(const uint8_t* p) {
    // Copied rather than cast, since p may not be aligned for T.
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

float component(const uint8_t* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0f : float(*p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto c = load<int8_t>(p);
            // Signed bytes reach one step further below zero than above: -128 / 127 is about
            // -1.008, hence the clamp to -1.
            return normalized ? std::max(c / 127.0f, -1.0f) : float(c);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            const auto c = load<uint16_t>(p);
            return normalized ? c / 65535.0f : float(c);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            const auto c = load<int16_t>(p);
            return normalized ? std::max(c / 32767.0f, -1.0f) : float(c);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return float(load<uint32_t>(p));
        default: return 0;
    }
}

}  // namespace

bool readFloats(const tinygltf::Model& model, int accessor, int comps, std::vector<float>& out, std::string& why) {
    View v;
    const tinygltf::Accessor* acc = nullptr;
    if (!locate(model, accessor, comps, v, acc, why)) return false;
    const size_t size = size_t(tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc->componentType)));
    // Zero-filled first, so an accessor without data is already complete when the base is found to
    // be null.
    out.assign(v.count * size_t(comps), 0.0f);
    if (!v.base) return true;
    for (size_t i = 0; i < v.count; ++i)
        for (int c = 0; c < comps; ++c)
            out[i * size_t(comps) + size_t(c)] = component(v.base + i * v.stride + size_t(c) * size, acc->componentType, acc->normalized);
    return true;
}

// Indices do not go through component(), because a float cannot hold every 32-bit integer:
// 16,777,217 would come back as 16,777,216.
bool readIndices(const tinygltf::Model& model, int accessor, std::vector<uint32_t>& out, std::string& why) {
    View v;
    const tinygltf::Accessor* acc = nullptr;
    if (!locate(model, accessor, 1, v, acc, why)) return false;
    out.assign(v.count, 0);
    if (!v.base) return true;
    for (size_t i = 0; i < v.count; ++i) {
        const uint8_t* p = v.base + i * v.stride;
        switch (acc->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = *p; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: out[i] = load<uint16_t>(p); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: out[i] = load<uint32_t>(p); break;
            default: return why = "indices must be unsigned integers", false;
        }
    }
    return true;
}

}  // namespace eng::gltf
