// Hair styles: a cap over the skull whose lower edge depends on the style,
// hanging straight below the ears, plus falls, tails, buns and braids.
#include <cmath>
#include <string>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr float kHangY = 1.625f;   // below this the hair hangs instead of hugging the head

float headV(const Body& b, float y) {
    const float c = -(y - b.headCentre().y) / 0.110f;
    return std::acos(glm::clamp(c, -1.f, 1.f)) / kPi;
}

struct CapSpec {
    float frontY = 1.69f;   // hairline at the forehead
    float sideY = 1.60f;    // lower edge at the ears
    float backY = 1.56f;    // lower edge at the nape
    float grow = 0.010f;
    float flare = 0.0f;     // outward sweep of the hanging part
    float fringe = 0.f;     // extra thickness over the forehead
    float curl = 0.f;       // bumpy surface
};

float edgeY(const CapSpec& c, float th) {
    const float s = std::sin(th);
    const float faceward = smooth01(0.55f, 0.9f, s);
    const float side = s >= 0 ? c.sideY : glm::mix(c.sideY, c.backY, smooth01(0.f, 0.8f, -s));
    return glm::mix(side, c.frontY, faceward);
}

void addCap(Mesh& m, const Body& b, const CapSpec& c) {
    Surface s;
    s.nu = 48;
    s.nv = 24;
    const float crown = b.headCentre().y + 0.110f;
    auto yAt = [&](float th, float v) { return glm::mix(edgeY(c, th), crown, 1 - (1 - v) * (1 - v)); };
    s.uv = [&](float u, float v) { return vec2(u * 1.5f, -yAt(-kPi / 2 + u * 2 * kPi, v) * 4.f); };
    addSurface(m, s, [&](float u, float v) {
        const float th = -kPi / 2 + u * 2 * kPi;
        const float y = yAt(th, v);
        float grow = c.grow + c.fringe * smooth01(0.5f, 0.95f, std::sin(th)) * smooth01(1.74f, 1.68f, y);
        if (c.curl > 0) grow += c.curl * (0.5f + 0.5f * std::sin(th * 13) * std::sin(y * 140));
        if (y >= kHangY) return b.head(th, headV(b, y), grow);
        const vec3 top = b.head(th, headV(b, kHangY), grow);
        const vec3 ctr(b.headCentre().x, 0, b.headCentre().z);
        const float t = (kHangY - y) / 0.1f;
        vec3 d = top - ctr;
        d.y = 0;
        return ctr + d * (1 + c.flare * t) + vec3(0, y, 0);
    });
}

// A thick fall of hair down the back from the head to `endY`.
void addFall(Mesh& m, const Body& b, float endY, float width, float wave) {
    Surface s;
    s.nu = 20;
    s.nv = 28;
    const float top = 1.64f;
    auto yAt = [&](float v) { return top + (endY - top) * v; };
    s.uv = [&](float u, float v) { return vec2(u * 1.2f, -yAt(v) * 4.f); };
    addSurface(m, s, [&](float u, float v) {
        const float y = yAt(v);
        const float th = u * 2 * kPi;
        const float cap = capShape(v, 0.f, 0.08f);
        // Hangs straight from the back of the head, pushed back by the shoulders.
        float back = b.head(-kPi / 2, headV(b, std::max(y, 1.565f))).z;
        if (y < 1.46f) back = std::min(back, b.torso(std::max(y, b.torsoBottom()), -kPi / 2).z);
        const float depth = 0.024f * cap;
        const float half = (width * smooth01(1.66f, 1.50f, y) + 0.07f) * cap * (1 - 0.22f * v);
        const float w = wave * std::sin(y * 38.f + u * 6.f);
        return vec3(half * std::cos(th), y, back - depth - 0.004f + depth * std::sin(th) + w);
    });
}

void addTube3(Mesh& m, std::vector<vec3> pts, float r0, float r1) {
    addTube(m, smoothPath(pts, 20), [r0, r1](float t) { return glm::mix(r0, r1, t); }, {0, 0}, 10);
}

}  // namespace

GarmentGeometry buildHair(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "long");
    const float length = shape.value("length", 1.2f);
    const float volume = shape.value("volume", 1.f);
    const bool fringe = shape.value("fringe", false);
    CapSpec c;
    c.grow = 0.009f * volume;
    if (fringe) { c.frontY = 1.672f; c.fringe = 0.008f; }
    if (style == "long" || style == "wavy" || style == "braid") {
        c.sideY = std::max(length, 1.50f);
        c.backY = std::max(length, 1.50f);
        c.flare = 0.12f;
        c.grow = 0.011f * volume;
        addCap(g.main, b, c);
        if (length < 1.50f) addFall(g.main, b, length, 0.06f * volume, style == "wavy" ? 0.006f : 0.f);
        if (style == "braid") {
            std::vector<vec3> pts = {{0.07f, 1.58f, -0.03f}, {0.10f, 1.50f, 0.0f}, {0.135f, 1.44f, 0.045f},
                                     {0.125f, 1.34f, 0.085f}, {0.115f, length, 0.11f}};
            const auto path = smoothPath(pts, 14);
            for (size_t i = 0; i < path.size(); ++i)
                addEllipsoid(g.main, path[i], vec3(0.018f - 0.006f * i / path.size()), {0, 0}, 10, 6);
        }
    } else if (style == "bob") {
        c.sideY = length;
        c.backY = length;
        c.flare = 0.22f;
        c.grow = 0.012f * volume;
        addCap(g.main, b, c);
    } else if (style == "ponytail") {
        c.sideY = 1.60f;
        c.backY = 1.58f;
        c.grow = 0.006f;
        addCap(g.main, b, c);
        addEllipsoid(g.main, {0, 1.70f, -0.095f}, vec3(0.016f, 0.016f, 0.012f), {1, 0}, 10, 6);
        addTube3(g.main, {{0, 1.70f, -0.10f}, {0, 1.66f, -0.135f}, {0, 1.52f, -0.14f}, {0, 1.38f, -0.125f}, {0, length, -0.12f}},
                 0.026f, 0.01f);
    } else if (style == "bun") {
        const bool low = shape.value("low", false);
        c.sideY = 1.60f;
        c.backY = low ? 1.56f : 1.58f;
        c.grow = 0.006f;
        addCap(g.main, b, c);
        const vec3 at = low ? vec3(0, 1.585f, -0.105f) : vec3(0, 1.752f, -0.05f);
        addEllipsoid(g.main, at, vec3(0.046f, 0.040f, 0.044f), {0, 0}, 16, 10);
    } else if (style == "pixie") {
        c.sideY = 1.625f;
        c.backY = 1.575f;
        c.grow = 0.008f;
        c.fringe = 0.012f;
        c.frontY = 1.68f;
        addCap(g.main, b, c);
    } else {   // curly
        c.sideY = length;
        c.backY = length;
        c.grow = 0.03f * volume;
        c.curl = 0.012f;
        c.flare = 0.35f;
        c.frontY = 1.695f;
        addCap(g.main, b, c);
    }
    g.gloss = 0.3f;
    g.detailColour = vec4(0.15f, 0.1f, 0.1f, 1);
    // Warm brunette: the hair she wears when the worn-items list names none.
    g.fabricColour = vec4(0.36f, 0.22f, 0.13f, 1);
    return g;
}

}  // namespace cg
