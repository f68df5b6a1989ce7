// Bags in the coordinates of their holder. Hand bags hang below her right
// hand, their front to the camera, by handles that run up into her grip;
// clutches are held across the fingers; shoulder bags hang behind her bent
// right arm from a strap over the shoulder.
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr float kBagScale = 0.38f;   // the game hangs bags at this scale

// A handle from (-spread, top, z) up through the grip (the holder, at the
// origin) and down to (spread, top, z).
void addHandle(Mesh& m, float spread, float top, float z, float radius) {
    std::vector<vec3> arc;
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.f, up = std::pow(std::sin(kPi * t), 0.7f);
        arc.push_back(vec3(glm::mix(-spread, spread, t), glm::mix(top, 0.004f, up), z * (1 - up)));
    }
    addTube(m, smoothPath(arc, 18), [radius](float) { return radius; }, {0, 0}, 6, false, true, vec2(1, 0.55f));
}

void addShoulderBag(Mesh& m, const std::string& style, float size) {
    // Broad side against her hip; the strap's front half comes down between
    // the arm and her side.
    const vec3 centre(-0.03f, -0.40f, -0.155f);
    const float w = 0.13f * size, h = 0.10f * size, d = 0.035f * size;
    if (style == "hobo") addEllipsoid(m, centre, vec3(d * 1.2f, h * 1.1f, w), {0, 0}, 22, 14, glm::mat3(1), 2.2f);
    else addEllipsoid(m, centre, vec3(d, h, w), {0, 0}, 22, 14, glm::mat3(1), 6.f);
    addEllipsoid(m, centre + vec3(-d - 0.004f, h * 0.5f, 0), vec3(0.004f, 0.01f, 0.014f), {1, 0}, 8, 6);
    const vec3 top = centre + vec3(0, h, 0);
    std::vector<vec3> strap = {top + vec3(0, 0, -0.06f), top + vec3(0.01f, 0.15f, -0.02f),
                               vec3(0.02f, 0.05f, -0.03f), vec3(0.035f, 0.055f, 0.02f), vec3(0.02f, 0.0f, 0.075f),
                               top + vec3(0.049f, 0.20f, 0.13f), top + vec3(0.03f, 0.09f, 0.10f), top + vec3(0, 0, 0.06f)};
    addTube(m, smoothPath(strap, 30), [](float) { return 0.005f; }, {0, 0}, 5, false, true, vec2(1, 0.35f));
}

// Held across her fingers, reaching in front of her hip.
void addClutch(Mesh& m, float size) {
    const float w = 0.11f * size, h = 0.06f * size, d = 0.016f * size;
    const vec3 centre(w - 0.035f, -0.012f, 0.004f);
    addEllipsoid(m, centre, vec3(w, h, d), {0, 0}, 20, 12, glm::mat3(1), 5.f);
    // The flap's clasp on the front.
    addEllipsoid(m, centre + vec3(0, h * 0.25f, d + 0.002f), vec3(0.012f, 0.006f, 0.003f), {1, 0}, 8, 6);
}

void addHandBag(Mesh& m, const std::string& style, float size, float tips) {
    const bool tote = style == "tote";
    float w = 0.10f * size, h = 0.075f * size, d = 0.04f * size;   // half sizes along x, y, z
    if (tote) { w = 0.13f * size; h = 0.10f * size; d = 0.035f * size; }
    if (style == "round") { w = h = 0.09f * size; d = 0.03f * size; }
    if (style == "bucket") { w = d = 0.065f * size; h = 0.11f * size; }
    // Its top below her finger tips, the handles long enough to reach the grip.
    const float top = tips - (tote ? 0.035f : 0.02f);
    const vec3 centre(0, top - h, 0);
    const float shape = tote ? 5.f : style == "round" ? 2.f : style == "bucket" ? 3.f : 6.f;
    addEllipsoid(m, centre, vec3(w, h, d), {0, 0}, 22, 14, glm::mat3(1), shape);
    if (!tote) addEllipsoid(m, centre + vec3(0, h * 0.5f, d + 0.003f), vec3(0.014f, 0.01f, 0.004f), {1, 0}, 8, 6);
    const float attach = top - (style == "round" ? 0.025f * size : 0.004f);
    if (tote) {
        for (float face : {1.f, -1.f}) addHandle(m, w * 0.45f, attach, face * d * 0.7f, 0.006f);
    } else {
        addHandle(m, style == "bucket" ? w * 0.8f : w * 0.45f, attach, 0.f, 0.0055f);
    }
}

}  // namespace

GarmentGeometry buildBag(const Body& b, const nlohmann::json& shape, const vec3& holder) {
    GarmentGeometry g;
    g.onRoot = true;
    const std::string style = shape.value("style", "tote");
    const float size = shape.value("size", 1.f);
    Mesh m;   // built in world metres relative to the holder, scaled up at the end
    if (style == "shoulder" || style == "hobo") addShoulderBag(m, style, size);
    else if (style == "clutch") addClutch(m, size);
    else addHandBag(m, style, size, b.hand(-1).yBottom - holder.y);
    m.transform(glm::scale(glm::mat4(1), vec3(1 / kBagScale)));
    g.main = m;
    g.detailColour = vec4(0.85f, 0.72f, 0.35f, 1);
    g.gloss = 0.35f;
    return g;
}

}  // namespace cg
