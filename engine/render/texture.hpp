#pragma once
// A 2D picture in RGBA8, rows top-down. The GPU copy is the backend's
// business: `version` grows whenever the pixels change so it can re-upload.
// A picture may be made lazily: its size is known at once and its pixels are
// made by its source the first time they are read (a file decoded only when
// something draws it; a world that never draws never decodes).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height, std::vector<uint8_t> rgba = {});
    // Makes the pixels: width × height × 4 bytes; anything else (a decoding
    // that failed) leaves the picture white.
    using PixelSource = std::function<std::vector<uint8_t>()>;
    static std::shared_ptr<Texture> lazy(std::string name, int width, int height, PixelSource source);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    // Makes lazy pixels first.
    const std::vector<uint8_t>& pixels() const {
        if (source_) makePixels();
        return rgba_;
    }
    // Not made yet (a lazy picture nothing has read).
    bool pixelsPending() const { return static_cast<bool>(source_); }
    // Replaces the pixels (and the size).
    void setPixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }

    // Pictures loaded from files, which nothing changes afterwards: a backend
    // drops the CPU copy once it holds its own (see dropPixels).
    bool pixelsFixed = false;
    // Frees the CPU copy; the size and version stay, pixels() is empty until
    // the next setPixels.
    void dropPixels();
    bool pixelsDropped() const { return dropped_; }

    // Backend slot (a GL texture name, say); 0 when not uploaded.
    uint32_t gpuHandle = 0;
    uint64_t gpuVersion = 0;

private:
    void makePixels() const;

    std::string name_;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> rgba_;
    mutable PixelSource source_;
    uint64_t version_ = 1;
    bool dropped_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
