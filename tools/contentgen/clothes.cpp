// Tops, trousers, skirts and dresses: shells pushed out from the torso, the
// arms and the legs, with open edges made double-sided.
#include <cmath>
#include <string>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr float kHipY = 0.92f;

// Height of the upper edge of a bodice at angle th for a neckline style.
float necklineY(const std::string& neck, float th, bool tank) {
    const float front = std::max(0.f, std::sin(th));
    const float fromFront = std::abs(std::remainder(th - kPi / 2, 2 * kPi));
    if (tank) return 1.372f + 0.01f * (1 - front);
    if (neck == "turtle") return 1.525f;
    if (neck == "strapless") return 1.335f;
    if (neck == "offshoulder") return 1.355f;
    if (neck == "strap") return 1.365f + 0.015f * (1 - front);
    if (neck == "v" || neck == "lapel") return 1.472f - 0.16f * std::max(0.f, 1 - fromFront / 0.55f);
    if (neck == "scoop") return 1.472f - 0.095f * smooth01(1.1f, 0.2f, fromFront);
    return 1.472f;   // crew, collar
}

// A point of a bodice or skirt at angle th and height y. Loose garments hang
// straight from the bust instead of following the waist; below the hips the
// skirt flares and always clears the legs.
vec3 clothPoint(const Body& b, float y, float th, float grow, float loose, float flare, bool skirt) {
    auto radial = [](const vec3& p, float cz) { return glm::length(vec2(p.x, p.z - cz)); };
    if (!skirt || y >= kHipY) {
        vec3 p = torsoOut(b, y, th, grow);
        if (loose > 0 && y < 1.22f) {
            const vec3 ref = torsoOut(b, 1.22f, th, grow);
            const float k = glm::clamp(loose * 30.f, 0.f, 0.85f) * smooth01(1.22f, 1.05f, y);
            const float r = std::max(radial(p, 0), glm::mix(radial(p, 0), radial(ref, 0), k));
            const vec2 d = glm::normalize(vec2(p.x, p.z));
            p = vec3(d.x * r, y, d.y * r);
        }
        return p;
    }
    const vec3 hip = clothPoint(b, kHipY, th, grow, loose, 0, false);
    const vec2 d = glm::normalize(vec2(hip.x, hip.z));
    const float t = (kHipY - y) / 0.45f;
    float r = radial(hip, 0) * (1 + flare * std::pow(std::max(t, 0.f), 1.15f));
    for (int side : {1, -1}) {
        const Limb& l = b.leg(side);
        const vec3 c = b.limbCentre(l, y);
        const vec2 rr = l.radius(glm::clamp(y, l.yBottom, l.yTop));
        r = std::max(r, glm::dot(vec2(c.x, c.z), d) + std::max(rr.x, rr.y) + grow + 0.006f);
    }
    return vec3(d.x * r, y, d.y * r);
}

struct BodiceSpec {
    float top = 1.47f;   // unused when neck is given
    std::string neck = "crew";
    bool tank = false;
    float hem = 0.98f;
    float grow = 0.01f;
    float loose = 0;
    float flare = 0;
    bool pleats = false;
    bool skirt = false;   // below the hips the cloth hangs free
    bool fromWaist = false;
    float waist = 1.02f;
};

void addBodice(Mesh& m, const Body& b, const BodiceSpec& s) {
    Surface surf;
    surf.nu = 88;
    surf.nv = 90;
    const float hem = s.hem;
    auto topAt = [&](float th) { return s.fromWaist ? s.waist : necklineY(s.neck, th, s.tank); };
    auto yAt = [&](float th, float v) { return hem + (topAt(th) - hem) * v; };
    surf.uv = [&](float u, float v) { return vec2(u * 1.8f, -yAt(u * 2 * kPi, v) * 2.f); };
    addSurface(m, surf, [&](float u, float v) {
        const float th = u * 2 * kPi;
        const float y = yAt(th, v);
        vec3 p = clothPoint(b, y, th, s.grow, s.loose, s.flare, s.skirt);
        if (s.pleats && y < kHipY) {
            const float k = 1 + 0.03f * std::sin(th * 28) * smooth01(kHipY, kHipY - 0.12f, y);
            p.x *= k;
            p.z *= k;
        }
        return p;
    });
}

void addSleeves(Mesh& m, const Body& b, float sleeve, float grow, float flare, float top, bool band) {
    if (sleeve <= 0.01f) return;
    for (int side : {1, -1}) {
        const Limb& arm = b.arm(side);
        const float yTop = band ? top : arm.yTop;
        // Just past the band the sleeve length names, along the arm.
        const float yEnd = sleeve >= 1.f ? arm.yBottom : b.armHeight(side, std::min(1.f, sleeve + 0.022f));
        Surface s;
        s.nu = 32;
        s.nv = 40;
        s.closedU = true;
        auto yAt = [&](float v) { return yTop + (yEnd - yTop) * v; };
        s.uv = [&](float u, float v) { return vec2(u * 0.6f, -yAt(v) * 2.f); };
        addSurface(m, s, [&](float u, float v) {
            const float y = yAt(v);
            const float g = grow + flare * v * v;
            return b.limb(arm, y, u * 2 * kPi, g);
        });
    }
}

void addStraps(Mesh& m, const Body& b, float grow, float width) {
    for (int side : {1, -1}) {
        const float x = side * 0.082f;
        auto onTorso = [&](float y, bool front) {
            const vec3 s = b.torso(y, 0);
            const float c = glm::clamp(std::abs(x) / std::max(s.x, 1e-3f), -1.f, 1.f);
            float th = std::acos(c);
            if (side < 0) th = kPi - th;
            if (!front) th = -th;
            return torsoOut(b, y, th, grow + 0.002f);
        };
        std::vector<vec3> path = {onTorso(1.36f, true), onTorso(1.41f, true), onTorso(1.435f, true),
                                  vec3(x * 1.02f, 1.452f + grow, -0.006f),
                                  onTorso(1.435f, false), onTorso(1.41f, false), onTorso(1.36f, false)};
        addTube(m, smoothPath(path, 28), [width](float) { return width; }, {0, 0}, 8, false, false,
                vec2(1, 0.3f));
    }
}

void addButtons(Mesh& m, const Body& b, float from, float to, float grow) {
    for (float y = from; y > to; y -= 0.065f) {
        const vec3 p = torsoOut(b, y, kPi / 2, grow + 0.002f);
        addEllipsoid(m, p, vec3(0.0055f, 0.0055f, 0.0025f), {1, 0}, 12, 8);
    }
}

void addCollar(Mesh& m, const Body& b, float grow) {
    std::vector<vec3> ring;
    for (int i = 0; i < 48; ++i) ring.push_back(torsoOut(b, 1.468f, i / 48.f * 2 * kPi, grow + 0.004f));
    addTube(m, ring, [](float) { return 0.008f; }, {0, 0}, 10, true, false, vec2(1, 0.55f));
}

}  // namespace

vec3 torsoOut(const Body& b, float y, float th, float d) {
    return Body::pushOut([&b](float a, float yy) { return b.torso(yy, a); }, th, y, d, vec3(0, y, 0));
}

GarmentGeometry buildTop(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    BodiceSpec s;
    s.neck = shape.value("neck", "crew");
    const float sleeve = shape.value("sleeve", 0.f);
    s.loose = shape.value("loose", 0.01f);
    s.grow = 0.014f + s.loose * 0.5f;
    s.hem = shape.value("hem", 0.98f);
    s.tank = sleeve <= 0.01f && (s.neck == "scoop" || s.neck == "crew" || s.neck == "v");
    addBodice(g.main, b, s);
    const bool off = s.neck == "offshoulder";
    addSleeves(g.main, b, sleeve, std::min(s.grow, 0.012f) + s.loose * 0.3f, s.loose > 0.015f ? 0.01f : 0.f, 1.37f, off);
    if (s.tank) addStraps(g.main, b, s.grow, 0.011f);
    if (s.neck == "collar") {
        addCollar(g.main, b, s.grow);
        addButtons(g.main, b, 1.43f, s.hem + 0.02f, s.grow);
    }
    if (s.neck == "lapel") addButtons(g.main, b, 1.20f, s.hem + 0.05f, s.grow);
    g.main.makeDoubleSided(0.0015f);
    g.detailColour = vec4(0.92f, 0.9f, 0.85f, 1);
    return g;
}

GarmentGeometry buildBottom(const Body& b, const nlohmann::json& shape, bool skirt) {
    GarmentGeometry g;
    const float hem = shape.value("hem", 0.05f);
    const float waist = shape.value("waist", 1.02f);
    const float flare = shape.value("flare", 0.f);
    const float loose = shape.value("loose", 0.01f);
    const float grow = 0.006f + loose * 0.4f;
    BodiceSpec s;
    s.fromWaist = true;
    s.waist = waist;
    s.grow = grow;
    s.skirt = skirt;
    s.flare = flare;
    s.pleats = shape.value("pleats", false);
    s.hem = skirt ? hem : b.torsoBottom();
    addBodice(g.main, b, s);
    if (!skirt) {
        for (int side : {1, -1}) {
            const Limb& leg = b.leg(side);
            const float yTop = 0.95f;
            Surface sf;
            sf.nu = 36;
            sf.nv = 80;
            auto yAt = [&](float v) { return yTop + (hem - yTop) * v; };
            sf.uv = [&](float u, float v) { return vec2(u * 0.9f, -yAt(v) * 2.f); };
            addSurface(g.main, sf, [&](float u, float v) {
                const float y = yAt(v);
                const float gr = grow + flare * smooth01(0.80f, std::min(hem, 0.4f), y) + loose * 0.3f * smooth01(0.9f, 0.5f, y);
                return b.limb(leg, y, u * 2 * kPi, gr);
            });
        }
    }
    // Waistband.
    std::vector<vec3> ring;
    for (int i = 0; i < 64; ++i) ring.push_back(torsoOut(b, waist - 0.01f, i / 64.f * 2 * kPi, grow + 0.002f));
    addTube(g.main, ring, [](float) { return 0.007f; }, {0, 0}, 8, true, false, vec2(0.35f, 1.f));
    g.main.makeDoubleSided(0.0015f);
    return g;
}

GarmentGeometry buildDress(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    BodiceSpec s;
    s.neck = shape.value("neck", "crew");
    const float sleeve = shape.value("sleeve", 0.f);
    s.loose = 0.f;
    s.grow = 0.009f;
    s.hem = shape.value("hem", 0.5f);
    s.flare = shape.value("flare", 0.1f);
    s.skirt = true;
    s.tank = sleeve <= 0.01f && (s.neck == "scoop" || s.neck == "crew" || s.neck == "v");
    addBodice(g.main, b, s);
    const bool off = s.neck == "offshoulder";
    addSleeves(g.main, b, sleeve, s.grow - 0.002f, 0.f, 1.37f, off);
    if (s.tank || s.neck == "strap") addStraps(g.main, b, s.grow, s.neck == "strap" ? 0.005f : 0.011f);
    g.main.makeDoubleSided(0.0015f);
    return g;
}

}  // namespace cg
