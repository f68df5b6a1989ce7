/*
 * Moves a picture's pixels between made, pending in source_ and dropped. The first pixels() call
 * runs makePixels(); setPixels() and dropPixels() clear source_, so a pending source cannot
 * overwrite their result later.
 */
#include "engine/render/texture.hpp"

namespace eng {

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), rgba_(std::move(rgba)) {
    if (rgba_.empty() && width_ > 0 && height_ > 0)
        rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
}

std::shared_ptr<Texture> Texture::lazy(std::string name, int width, int height, PixelSource source) {
    // Built at 0 × 0 and sized afterwards, because the constructor would fill a sized picture with
    // white.
    auto t = std::make_shared<Texture>(std::move(name), 0, 0);
    t->width_ = width;
    t->height_ = height;
    t->source_ = std::move(source);
    return t;
}

void Texture::makePixels() const {
    const PixelSource source = std::move(source_);
    // A moved-from std::function is unspecified, so it is emptied explicitly.
    source_ = nullptr;
    rgba_ = source();
    const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    if (rgba_.size() != size) rgba_.assign(size, 255);
}

void Texture::setPixels(int width, int height, std::vector<uint8_t> rgba) {
    source_ = nullptr;
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    dropped_ = false;
    ++version_;
}

void Texture::dropPixels() {
    source_ = nullptr;
    // Swapping releases the memory, which clear() would keep.
    std::vector<uint8_t>().swap(rgba_);
    dropped_ = true;
}

}  // namespace eng
