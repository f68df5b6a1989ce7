#pragma once
// A material: a shader name plus the properties the game sets. Materials are
// shared: renderers hold pointers, so changing a shared material changes
// every renderer that uses it.
//   main texture + texture scale + main colour ("_MainTex", "_Color"),
//   named colours ("_DecalColor") and named textures ("_DecalTex").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"

namespace eng {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shader = "Lit");

    std::string name;
    // "Lit" (models, garments), "Unlit" (interface quads), "UnlitTransparent",
    // "Text", "Sprite", "Particle"; the backend picks its program by this.
    std::string shader = "Lit";
    int renderQueue = 2000;   // 3000 and above: transparent, drawn back to front

    TexturePtr mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(TexturePtr t) { setTexture("_MainTex", std::move(t)); }
    Color color() const { return getColor("_Color"); }
    void setColor(const Color& c) { setColor("_Color", c); }
    Vec2 mainTextureScale = Vec2(1);
    Vec2 mainTextureOffset = Vec2(0);

    bool hasColor(std::string_view property) const;
    Color getColor(std::string_view property) const;   // white when unset
    void setColor(std::string_view property, const Color& c);
    bool hasTexture(std::string_view property) const;
    TexturePtr getTexture(std::string_view property) const;
    void setTexture(std::string_view property, TexturePtr t);

    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, TexturePtr, std::less<>>& textures() const { return textures_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TexturePtr, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
