#include "engine/render/texture.hpp"

namespace eng {

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    if (rgba_.empty() && width_ > 0 && height_ > 0)
        rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    dropped_ = false;
    ++version_;
}

void Texture::dropPixels() {
    std::vector<uint8_t>().swap(rgba_);
    dropped_ = true;
}

}  // namespace eng
