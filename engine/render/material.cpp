/*
 * Stores a material's colours and textures by property name, giving white or null for a name that
 * was not set.
 */
#include "engine/render/material.hpp"

namespace eng {

Material::Material(std::string name_, std::string shader_) : name(std::move(name_)), shader(std::move(shader_)) {}

bool Material::hasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

Color Material::getColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color{1, 1, 1, 1};
}

void Material::setColor(std::string_view property, const Color& c) {
    auto it = colors_.find(property);
    // Overwriting in place needs no new key string; one is built when the property is first set.
    if (it != colors_.end()) it->second = c;
    else colors_.emplace(std::string(property), c);
}

bool Material::hasTexture(std::string_view property) const { return textures_.find(property) != textures_.end(); }

TexturePtr Material::getTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it != textures_.end() ? it->second : nullptr;
}

// Setting null keeps the property, so hasTexture() then returns true while getTexture() returns
// null.
void Material::setTexture(std::string_view property, TexturePtr t) {
    auto it = textures_.find(property);
    if (it != textures_.end()) it->second = std::move(t);
    else textures_.emplace(std::string(property), std::move(t));
}

}  // namespace eng
