#include "engine/render/text_mesh.hpp"

#include <algorithm>

#include "engine/render/bounds.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"

namespace eng {

namespace {

// Code points of one line (continuation bytes are not counted).
int codePoints(std::string_view line) {
    int n = 0;
    for (unsigned char c : line)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Where the anchor puts the block relative to the object: the block's
// minimum corner as a fraction of its size.
Vec2 anchorOffset(TextAnchor a) {
    const int i = static_cast<int>(a);
    const float col = static_cast<float>(i % 3);   // left, centre, right
    const float row = static_cast<float>(i / 3);   // upper, middle, lower
    return Vec2(-col * 0.5f, -1.0f + row * 0.5f);
}

}  // namespace

Vec2 FixedAdvanceMeasurer::measure(const std::string& utf8, const TextStyle& style) const {
    if (utf8.empty()) return Vec2(0);
    const float fontScale = style.fontSize > 0
                                ? static_cast<float>(style.fontSize) / static_cast<float>(kReferenceFontSize)
                                : 1.0f;
    int widest = 0, lines = 0;
    size_t begin = 0;
    while (true) {
        const size_t end = utf8.find('\n', begin);
        const std::string_view line(utf8.data() + begin, (end == std::string::npos ? utf8.size() : end) - begin);
        widest = std::max(widest, codePoints(line));
        ++lines;
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    const float height = fontScale * (1.0f + static_cast<float>(lines - 1) * style.lineSpacing);
    return Vec2(0.5f * fontScale * static_cast<float>(widest), height);
}

Vec2 TextMesh::localSize() const {
    static const FixedAdvanceMeasurer fallback;
    World* w = gameObject().scene().world();
    const TextMeasurer& m = w ? w->textMeasurer() : static_cast<const TextMeasurer&>(fallback);
    return m.measure(text, style);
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
