/*
 * Holds the material slots of renderers, their world bounds and their dump entries. Slots start
 * out shared between renderers; material() swaps a slot for a private copy the first time it is
 * asked for and marks it in ownCopy_, which runs parallel to materials_. Subclasses replace the
 * point-sized default bounds and adjust the common dump entry.
 */
#include "engine/render/renderer_components.hpp"

#include "engine/render/bounds.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

namespace {

Json colorJson(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

// The initialisers copy the pointers, so at first both renderers share every material; the loop
// then clones the marked ones. The size check is needed because ownCopy_ can be shorter than
// materials_.
Renderer3D::Renderer3D(const Renderer3D& other) : Component(other), materials_(other.materials_), ownCopy_(other.ownCopy_) {
    for (size_t i = 0; i < materials_.size(); ++i)
        if (i < ownCopy_.size() && ownCopy_[i] && materials_[i])
            materials_[i] = std::make_shared<Material>(*materials_[i]);
}

MaterialPtr Renderer3D::sharedMaterial(size_t i) const { return i < materials_.size() ? materials_[i] : nullptr; }

void Renderer3D::setSharedMaterial(MaterialPtr m, size_t i) {
    if (materials_.size() <= i) materials_.resize(i + 1);
    if (ownCopy_.size() < materials_.size()) ownCopy_.resize(materials_.size(), false);
    materials_[i] = std::move(m);
    // The caller's material is shared again, so the next material() call must clone it rather than
    // hand it out.
    ownCopy_[i] = false;
}

MaterialPtr Renderer3D::material(size_t i) {
    if (materials_.size() <= i) materials_.resize(i + 1);
    if (ownCopy_.size() < materials_.size()) ownCopy_.resize(materials_.size(), false);
    // Later calls return the same copy, so earlier changes to it are kept.
    if (ownCopy_[i] && materials_[i]) return materials_[i];
    if (materials_[i]) {
        // If two renderers share a material, this one moves to a clone and the other keeps the
        // original.
        materials_[i] = std::make_shared<Material>(*materials_[i]);
    } else {
        materials_[i] = std::make_shared<Material>("Default");
    }
    ownCopy_[i] = true;
    return materials_[i];
}

void Renderer3D::worldBounds(Vec3& min, Vec3& max) const { min = max = gameObject().position(); }

Json Renderer3D::rendererDump() const {
    const MaterialPtr m = sharedMaterial(0);
    Json r = Json::object();
    r["enabled"] = enabled();
    r["material"] = m ? m->name : "";
    const TexturePtr t = m ? m->mainTexture() : nullptr;
    r["mainTexture"] = t ? t->name() : "";
    r["mainColor"] = colorJson(m ? m->color() : Color{1, 1, 1, 1});
    const Vec2 scale = m ? m->mainTextureScale : Vec2(1);
    r["textureScale"] = Json::array({scale.x, scale.y});
    return r;
}

void Renderer3D::dump(Json& object) const { object["renderer"] = rendererDump(); }

void MeshRenderer::worldBounds(Vec3& min, Vec3& max) const {
    if (!mesh) {
        Renderer3D::worldBounds(min, max);
        return;
    }
    transformBounds(gameObject().localToWorld(), mesh->boundsMin, mesh->boundsMax, min, max);
}

void SpriteRenderer::worldBounds(Vec3& min, Vec3& max) const {
    // A size of 2 by 1 gives corners at -1, -0.5 and 1, 0.5, flat in z.
    const Vec3 half(size.x * 0.5f, size.y * 0.5f, 0.0f);
    transformBounds(gameObject().localToWorld(), -half, half, min, max);
}

void SpriteRenderer::dump(Json& object) const {
    Json r = rendererDump();
    // Without a sprite, the texture name of the material in slot 0 stays in the entry.
    if (sprite) r["mainTexture"] = sprite->name();
    r["mainColor"] = colorJson(color);
    object["renderer"] = std::move(r);
}

}  // namespace eng
