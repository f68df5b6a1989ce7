// Bags, earrings, necklaces, hats and glasses.
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr float kBagScale = 0.38f;   // the game hangs bags at this scale

glm::mat3 rotX(float a) { return glm::mat3(glm::rotate(glm::mat4(1), a, vec3(1, 0, 0))); }
glm::mat3 rotZ(float a) { return glm::mat3(glm::rotate(glm::mat4(1), a, vec3(0, 0, 1))); }

std::vector<vec3> arc(vec3 a, vec3 b, float lift, int n = 12) {
    std::vector<vec3> p;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / n;
        p.push_back(glm::mix(a, b, t) + vec3(0, lift * std::sin(kPi * t), 0));
    }
    return p;
}

}  // namespace

GarmentGeometry buildBag(const Body& b, const nlohmann::json& shape, const vec3& holder) {
    (void)b;
    GarmentGeometry g;
    g.onRoot = true;
    const std::string style = shape.value("style", "tote");
    const float size = shape.value("size", 1.f);
    Mesh m;   // built in world metres relative to the holder, scaled up at the end
    // Bags hang with their broad side facing outwards (along x).
    const bool shoulder = style == "shoulder" || style == "hobo";
    // Shoulder bags hang behind her bent right arm; the strap's front half
    // comes down between the arm and her side.
    vec3 centre = shoulder ? vec3(-0.03f, -0.40f, -0.155f) : vec3(-0.01f, -0.15f * size, 0.0f);
    if (style == "clutch") centre = vec3(-0.012f, -0.03f, 0.015f);
    const float w = 0.13f * size, h = 0.10f * size, d = 0.035f * size;   // half sizes: along z, y, x
    if (style == "round") {
        addEllipsoid(m, centre, vec3(d, 0.1f * size, 0.1f * size), {0, 0}, 28, 20, glm::mat3(1), 2.f);
    } else if (style == "bucket") {
        addEllipsoid(m, centre, vec3(0.06f * size, 0.12f * size, 0.06f * size), {0, 0}, 28, 20, glm::mat3(1), 3.f);
    } else if (style == "hobo") {
        addEllipsoid(m, centre, vec3(d * 1.2f, h * 1.1f, w), {0, 0}, 28, 20, glm::mat3(1), 2.2f);
    } else if (style == "clutch") {
        addEllipsoid(m, centre, vec3(0.016f * size, 0.06f * size, 0.11f * size), {0, 0}, 24, 16, rotX(0.5f), 5.f);
    } else {
        addEllipsoid(m, centre, vec3(d, h, w), {0, 0}, 28, 20, glm::mat3(1), style == "tote" ? 5.f : 6.f);
    }
    // Clasp or buckle.
    if (style == "clutch")   // on the outer face of the tilted clutch
        addEllipsoid(m, centre + rotX(0.5f) * vec3(-0.016f * size - 0.002f, 0.03f * size, 0), vec3(0.004f, 0.01f, 0.014f),
                     {1, 0}, 12, 8, rotX(0.5f));
    else if (style != "tote")
        addEllipsoid(m, centre + vec3(-d - 0.004f, h * 0.5f, 0), vec3(0.004f, 0.01f, 0.014f), {1, 0}, 12, 8);
    // Handles.
    if (style == "tote" || style == "box" || style == "bucket" || style == "round") {
        const float top = centre.y + (style == "round" ? 0.09f : style == "bucket" ? 0.11f : h) * size;
        const float spread = style == "tote" ? w * 0.55f : w * 0.35f;
        addTube(m, smoothPath(arc(vec3(0, top, -spread), vec3(0, top, spread), -centre.y - h + 0.02f), 24),
                [](float) { return 0.0045f; }, {0, 0}, 8);
    } else if (shoulder) {
        // From the top of the bag up over the shoulder (the holder) and back.
        const vec3 top = centre + vec3(0, h, 0);
        std::vector<vec3> strap = {top + vec3(0, 0, -0.06f), top + vec3(0.01f, 0.15f, -0.02f),
                                   vec3(0.02f, 0.05f, -0.03f), vec3(0.035f, 0.055f, 0.02f), vec3(0.02f, 0.0f, 0.075f),
                                   top + vec3(0.049f, 0.20f, 0.13f), top + vec3(0.03f, 0.09f, 0.10f), top + vec3(0, 0, 0.06f)};
        addTube(m, smoothPath(strap, 40), [](float) { return 0.005f; }, {0, 0}, 8, false, true, vec2(1, 0.35f));
    }
    // Scale into holder units.
    (void)holder;
    m.transform(glm::scale(glm::mat4(1), vec3(1 / kBagScale)));
    g.main = m;
    g.detailColour = vec4(0.85f, 0.72f, 0.35f, 1);
    g.gloss = 0.35f;
    return g;
}

GarmentGeometry buildEarrings(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    g.pair = true;
    const std::string style = shape.value("style", "stud");
    const float size = shape.value("size", 0.01f);
    for (int side : {1, -1}) {
        Mesh& m = side > 0 ? g.left : g.right;
        const vec3 lobe = b.earLobe(side) + vec3(side * 0.004f, 0, 0);
        if (style == "stud") {
            addEllipsoid(m, lobe, vec3(size), {0, 0}, 14, 10);
        } else if (style == "hoop") {
            std::vector<vec3> ring;
            for (int i = 0; i < 32; ++i) {
                const float a = i / 32.f * 2 * kPi;
                ring.push_back(lobe + vec3(0, -size + size * std::cos(a), size * std::sin(a)));
            }
            addTube(m, ring, [](float) { return 0.0016f; }, {0, 0}, 8, true, false);
        } else if (style == "drop" || style == "pearl") {
            addTube(m, {lobe, lobe + vec3(0, -size * 0.5f, 0)}, [](float) { return 0.0008f; }, {0, 0}, 6, false, false);
            const float r = style == "pearl" ? size * 0.35f : size * 0.25f;
            addEllipsoid(m, lobe + vec3(0, -size * 0.5f - r, 0), vec3(r * 0.8f, r * (style == "pearl" ? 0.9f : 1.6f), r * 0.8f), {0, 0}, 16, 12);
        } else {   // tassel
            addEllipsoid(m, lobe + vec3(0, -0.004f, 0), vec3(0.003f), {1, 0}, 10, 8);
            addLathe(m, lobe + vec3(0, -size, 0), {{0.001f, 0}, {0.007f, 0.002f}, {0.006f, size * 0.6f}, {0.002f, size - 0.005f}, {0, size - 0.004f}},
                     {0, 0}, 16, 3);
        }
    }
    g.detailColour = vec4(0.85f, 0.72f, 0.35f, 1);
    g.gloss = 0.7f;
    return g;
}

GarmentGeometry buildNecklace(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "chain");
    const float drop = shape.value("drop", 0.1f);
    std::vector<vec3> loop;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const float th = i / float(n) * 2 * kPi;
        const float front = std::max(0.f, std::sin(th));
        float y = style == "choker" ? 1.50f : 1.458f - drop * std::pow(front, 2.5f);
        if (style == "collar") y = 1.45f - 0.03f * front;
        const float grow = style == "choker" ? 0.003f : 0.004f;
        loop.push_back(torsoOut(b, y, th, grow));
    }
    if (style == "pearls" || style == "beads") {
        const float r = style == "pearls" ? 0.0055f : 0.007f;
        const auto path = smoothPath(loop, style == "pearls" ? 64 : 46, true);
        for (const auto& p : path) addEllipsoid(g.main, p, vec3(r), {0, 0}, 8, 5);
    } else {
        const float r = style == "choker" ? 0.007f : style == "collar" ? 0.011f : 0.0022f;
        const vec2 sq = style == "choker" || style == "collar" ? vec2(0.3f, 1.f) : vec2(1.f);
        addTube(g.main, smoothPath(loop, 72, true), [r](float) { return r; }, {0, 0}, 8, true, false, sq);
    }
    if (style == "pendant" || style == "chain") {
        const vec3 p = torsoOut(b, 1.458f - drop - 0.018f, kPi / 2, 0.008f);
        addEllipsoid(g.main, p, style == "pendant" ? vec3(0.010f, 0.015f, 0.004f) : vec3(0.004f), {1, 0}, 16, 12);
    }
    g.detailColour = vec4(0.9f, 0.9f, 0.95f, 1);
    g.gloss = 0.7f;
    return g;
}

// A band round the waist (or lower, on the hips) over the clothes, with a
// buckle at the front in the detail slot.
GarmentGeometry buildBelt(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const float y = shape.value("height", 1.06f);
    const float width = shape.value("width", 0.026f);
    const float grow = shape.value("grow", 0.03f);
    std::vector<vec3> loop;
    const int n = 72;
    for (int i = 0; i < n; ++i) loop.push_back(torsoOut(b, y, i / float(n) * 2 * kPi, grow));
    addTube(g.main, smoothPath(loop, 72, true), [width](float) { return width * 0.5f; }, {0, 0}, 8, true, false,
            vec2(0.22f, 1.f));
    const vec3 front = torsoOut(b, y, kPi / 2, grow + 0.004f);
    const std::string buckle = shape.value("buckle", "square");
    const vec3 r = buckle == "round" ? vec3(width * 0.75f, width * 0.75f, 0.004f) : vec3(width * 0.8f, width * 0.62f, 0.004f);
    addEllipsoid(g.main, front, r, {1, 0}, 16, 12, glm::mat3(1), buckle == "round" ? 2.f : 6.f);
    g.detailColour = buckle == "round" ? vec4(0.85f, 0.72f, 0.35f, 1) : vec4(0.82f, 0.83f, 0.86f, 1);
    g.gloss = 0.45f;
    return g;
}

GarmentGeometry buildHat(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "sunhat");
    const vec3 c(0, 0, b.headCentre().z - 0.01f);
    Mesh m;
    if (style == "beret") {
        addEllipsoid(m, vec3(0.02f, 1.752f, -0.012f), vec3(0.118f, 0.036f, 0.112f), {0, 0}, 36, 16, rotZ(-0.2f));
        addLathe(m, c, {{0.094f, 1.705f}, {0.098f, 1.712f}, {0.096f, 1.722f}}, {0, 0}, 40, 2);
    } else if (style == "cap") {
        addLathe(m, c, {{0.101f, 1.69f}, {0.102f, 1.72f}, {0.094f, 1.765f}, {0.06f, 1.80f}, {0.0f, 1.808f}}, {0, 0}, 40, 4);
        addEllipsoid(m, vec3(0, 1.695f, 0.13f), vec3(0.085f, 0.005f, 0.07f), {0, 0}, 28, 8, rotX(-0.12f));
        addEllipsoid(m, vec3(0, 1.808f, c.z), vec3(0.008f, 0.004f, 0.008f), {1, 0}, 10, 6);
    } else {
        const bool fedora = style == "fedora";
        addLathe(m, c, {{0.102f, 1.69f}, {0.101f, fedora ? 1.76f : 1.75f}, {fedora ? 0.085f : 0.088f, 1.79f},
                        {0.05f, fedora ? 1.795f : 1.805f}, {0.0f, fedora ? 1.785f : 1.808f}},
                 {0, 0}, 44, 4, fedora ? 0.92f : 1.f);
        const float brim = fedora ? 0.15f : 0.235f;
        Mesh br;
        addLathe(br, c, {{0.101f, 1.692f}, {brim * 0.7f, 1.688f}, {brim, fedora ? 1.70f : 1.668f}, {brim + 0.004f, fedora ? 1.703f : 1.664f}},
                 {0, 0}, 64, 4);
        m.append(br);
        addLathe(m, c, {{0.1035f, 1.694f}, {0.1035f, 1.716f}}, {1, 0}, 44, 1);   // band
    }
    m.transform(glm::translate(glm::mat4(1), vec3(0, 1.69f, c.z)) * glm::rotate(glm::mat4(1), -0.12f, vec3(1, 0, 0)) *
                glm::translate(glm::mat4(1), vec3(0, -1.69f, -c.z)));
    g.main = m;
    g.detailColour = vec4(0.12f, 0.1f, 0.1f, 1);
    return g;
}

GarmentGeometry buildGlasses(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "round");
    const bool dark = style == "cateye" || style == "aviator";
    for (int side : {1, -1}) {
        const vec3 e = b.eyeCentre(side) + vec3(0, 0, b.eyeRadius() + 0.012f);
        std::vector<vec3> rim;
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            const float a = i / float(n) * 2 * kPi;
            float x = std::cos(a), y = std::sin(a);
            float rx = 0.022f, ry = 0.019f;
            if (style == "square") {
                x = std::copysign(std::pow(std::abs(x), 0.4f), x);
                y = std::copysign(std::pow(std::abs(y), 0.4f), y);
                ry = 0.016f;
            } else if (style == "cateye") {
                ry = 0.016f;
                y += 0.35f * std::max(0.f, x * side) * std::max(0.f, y);
            } else if (style == "aviator") {
                ry = 0.021f;
                if (y < 0) x *= 1 - 0.25f * -y;
            }
            rim.push_back(e + vec3(side * 0.004f + x * rx, y * ry, -0.004f * x * x));
        }
        addTube(g.main, rim, [](float) { return 0.0018f; }, {0, 0}, 8, true, false);
        // Clear glasses show only the frame; sunglasses get dark lenses.
        if (dark) {
            Mesh lens;
            Surface s;
            s.nu = n;
            s.nv = 4;
            s.slot = 1;
            addSurface(lens, s, [&](float u, float v) {
                const vec3 r = rim[size_t(std::lround(u * n)) % n];
                return glm::mix(e + vec3(side * 0.004f, 0, 0.001f), r, v);
            });
            lens.makeDoubleSided(0.0005f);
            g.main.append(lens);
        }
        // Temple arm back to the ear.
        const vec3 outer = e + vec3(side * 0.027f, 0.004f, -0.002f);
        addTube(g.main, smoothPath({outer, outer + vec3(side * 0.024f, 0.0f, -0.03f), vec3(side * 0.083f, 1.652f, -0.02f), vec3(side * 0.08f, 1.635f, -0.04f)}, 16),
                [](float) { return 0.0015f; }, {0, 0}, 6);
    }
    const vec3 l = b.eyeCentre(1), r = b.eyeCentre(-1);
    const float z = l.z + b.eyeRadius() + 0.012f;
    addTube(g.main, smoothPath({vec3(r.x + 0.018f, 1.66f, z), vec3(0, 1.664f, z + 0.004f), vec3(l.x - 0.018f, 1.66f, z)}, 10),
            [](float) { return 0.0016f; }, {0, 0}, 6);
    g.detailColour = dark ? vec4(0.08f, 0.08f, 0.1f, 1) : vec4(0.85f, 0.9f, 0.95f, 1);
    g.gloss = 0.8f;
    return g;
}

GarmentGeometry buildGarment(const Body& b, const nlohmann::json& model, const nlohmann::json& modelParams) {
    const std::string kind = model.value("kind", "");
    const nlohmann::json& shape = model.contains("shape") ? model["shape"] : nlohmann::json::object();
    if (kind == "hair") return buildHair(b, shape);
    if (kind == "top") return buildTop(b, shape);
    if (kind == "trousers") return buildBottom(b, shape, false);
    if (kind == "skirt") return buildBottom(b, shape, true);
    if (kind == "dress") return buildDress(b, shape);
    if (kind == "shoes") return buildShoes(b, shape);
    if (kind == "earrings") return buildEarrings(b, shape);
    if (kind == "necklace") return buildNecklace(b, shape);
    if (kind == "hat") return buildHat(b, shape);
    if (kind == "belt") return buildBelt(b, shape);
    if (kind == "glasses") return buildGlasses(b, shape);
    if (kind == "bag") {
        const std::string holder = shape.value("holder", "HolderTorbicaRuka");
        vec3 at(0);
        if (modelParams.contains("holders") && modelParams["holders"].contains(holder)) {
            const auto& p = modelParams["holders"][holder]["position"];
            at = vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        return buildBag(b, shape, at);
    }
    return {};
}

}  // namespace cg
