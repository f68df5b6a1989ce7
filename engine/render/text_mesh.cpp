/*
 * Keeps one laid-out block per text object and derives its bounds from it. Size queries reach
 * layout() through localSize() without glyphs; a call that wants glyphs fills the same kept_ slot.
 * Character size and transform are applied afterwards.
 */
#include "engine/render/text_mesh.hpp"

#include "engine/render/bounds.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/game_object.hpp"

namespace eng {

// A layout with glyphs also answers a size-only request, but not the reverse.
bool TextMesh::keptFits(const TextMeasurer& measurer, bool withGlyphs) const {
    return kept_.valid && (kept_.glyphs || !withGlyphs) && kept_.key == measurer.layoutKey() &&
           kept_.changes == measurer.changeCount() && kept_.text == text && sameLayoutStyle(kept_.style, style);
}

const TextLayout& TextMesh::layout(const TextMeasurer& measurer, bool withGlyphs) const {
    if (keptFits(measurer, withGlyphs)) return kept_.layout;
    kept_.layout = measurer.layout(text, style, withGlyphs);
    kept_.valid = true;
    kept_.glyphs = withGlyphs;
    // Key and count are read after laying out, so a change the layout itself causes does not make
    // this entry stale at once.
    kept_.key = measurer.layoutKey();
    kept_.changes = measurer.changeCount();
    kept_.text = text;
    kept_.style = style;
    return kept_.layout;
}

Vec2 TextMesh::localSize() const {
    const auto* rc = service<RenderContext>();
    return rc && rc->measurer ? layout(*rc->measurer, false).size : Vec2(0.0f);
}

Vec2 TextMesh::worldSize() const {
    const Vec3 s = gameObject().lossyScale();
    return localSize() * style.characterSize * Vec2(std::abs(s.x), std::abs(s.y));
}

void TextMesh::worldBounds(Vec3& min, Vec3& max) const {
    const Vec2 size = localSize() * style.characterSize;
    // A centred 4 × 2 block has lo (-2, -1) and far corner (2, 1).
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
