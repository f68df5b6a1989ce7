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
    Renderer3D(const Renderer3D&) = default;

private:
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownCopy_;
};

class MeshRenderer : public ComponentOf<MeshRenderer, Renderer3D> {
public:
    static constexpr const char* kTypeName = "MeshRenderer";
    MeshPtr mesh;
    void worldBounds(Vec3& min, Vec3& max) const override;
};

class SpriteRenderer : public ComponentOf<SpriteRenderer, Renderer3D> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    TexturePtr sprite;
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};   // world units
    void worldBounds(Vec3& min, Vec3& max) const override;
};

}  // namespace eng
