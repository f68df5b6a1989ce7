#pragma once
// The parts that make an object visible. State only: the backend
// (engine/render/gl, or the null renderer) reads them when it draws.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace eng {

// Base of everything drawn: enabled flag and shared materials.
// material(i) on an empty slot makes a new white "Default" material for it.
// Dump: "renderer": {enabled, material (name of slot 0, "" when none),
// mainTexture (its texture's name, ""), mainColor, textureScale}.
class Renderer3D : public Component {
public:
    // The shared material of slot i (nullptr when absent).
    MaterialPtr sharedMaterial(size_t i = 0) const;
    void setSharedMaterial(MaterialPtr m, size_t i = 0);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<MaterialPtr> m) { materials_ = std::move(m); }
    // This renderer's own copy of slot i, made on first use (changes only this renderer).
    MaterialPtr material(size_t i = 0);
    // World bounds (for culling and the screen point of objects without a collider).
    virtual void worldBounds(Vec3& min, Vec3& max) const;
    void dump(Json& object) const override;

protected:
    Renderer3D() = default;
    // A copy gets its own copies of the original's own materials; shared ones stay shared.
    Renderer3D(const Renderer3D& other);
    // The dump's "renderer" entry; subclasses adjust it.
    Json rendererDump() const;

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownCopy_;
};

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer3D> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    MeshPtr mesh;
    // The mesh's local bounds through the object's matrix (the object's
    // position alone when there is no mesh).
    void worldBounds(Vec3& min, Vec3& max) const override;
};

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer3D> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    TexturePtr sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};   // local units, a quad in the object's x/y plane centred on it
    void worldBounds(Vec3& min, Vec3& max) const override;
    // The renderer entry shows the sprite's name and colour as main texture and colour.
    void dump(Json& object) const override;
};

}  // namespace eng
