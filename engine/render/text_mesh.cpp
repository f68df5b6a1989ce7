#include "engine/render/text_mesh.hpp"

#include "engine/render/bounds.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/render/render_context.hpp"

namespace eng {

namespace {

// Where the anchor puts the block relative to the object: the block's
// minimum corner as a fraction of its size.
Vec2 anchorOffset(TextAnchor a) {
    const int i = static_cast<int>(a);
    const float col = static_cast<float>(i % 3);   // left, centre, right
    const float row = static_cast<float>(i / 3);   // upper, middle, lower
    return Vec2(-col * 0.5f, -1.0f + row * 0.5f);
}

}  // namespace

Vec2 TextMesh::localSize() const {
    const auto* rc = service<RenderContext>();
    return rc && rc->measurer ? rc->measurer->measure(text, style) : Vec2(0.0f);
}

Vec2 TextMesh::worldSize() const {
    const Vec3 s = gameObject().lossyScale();
    return localSize() * style.characterSize * Vec2(std::abs(s.x), std::abs(s.y));
}

void TextMesh::worldBounds(Vec3& min, Vec3& max) const {
    const Vec2 size = localSize() * style.characterSize;
    const Vec2 lo = anchorOffset(style.anchor) * size;
    transformBounds(gameObject().localToWorld(), Vec3(lo, 0.0f), Vec3(lo + size, 0.0f), min, max);
}

void TextMesh::dump(Json& object) const {
    Renderer3D::dump(object);
    object["text"] = text;
    object["characterSize"] = style.characterSize;
    const Vec2 s = worldSize();
    object["textBounds"] = Json::array({s.x, s.y});
}

}  // namespace eng
