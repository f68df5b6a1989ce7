// Tops, trousers, skirts and dresses: panels of cloth sampled around the
// body (see cloth_shape.hpp), one grid each, so seams are welded and the
// shading runs on across them. Open edges need no inner copy: the renderer
// lights the face it sees.
#include <cmath>
#include <string>

#include "tools/contentgen/cloth_grid.hpp"
#include "tools/contentgen/cloth_shape.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr int kAround = 32;          // columns round a bodice
constexpr float kRowLength = 0.024f;  // metres of cloth per row

int rowsFor(float length, int least) { return std::max(least, int(std::ceil(length / kRowLength))); }

// Below the hips a skirt hangs in a straight or flaring run: its rows there
// are twice as far apart as over the body's curves. The row between the
// two runs lies at the hips all round.
void addBodice(Mesh& m, const Body& b, const BodiceSpec& s) {
    float highest = s.hem;
    for (int i = 0; i < kAround; ++i) highest = std::max(highest, bodiceTop(s, i * 2 * kPi / kAround));
    const bool hangs = s.skirt && s.hem < kHipY - 2 * kRowLength;
    const int upper = hangs ? rowsFor(highest - kHipY, 3) : rowsFor(highest - s.hem, 8);
    const int lower = hangs ? std::max(2, int(std::ceil((kHipY - s.hem) / (2 * kRowLength)))) : 0;
    ClothGrid g;
    g.measuredIn = &b.figure();
    g.resize(kAround, upper + lower);
    g.frontColumn = kAround / 4;
    for (int i = 0; i <= g.nu; ++i) {
        const float th = float(i % kAround) / kAround * 2 * kPi;
        const float top = bodiceTop(s, th);
        for (int j = 0; j <= g.nv; ++j) {
            const float y = !hangs  ? top + (s.hem - top) * j / g.nv
                            : j <= upper ? top + (kHipY - top) * j / upper
                                         : kHipY + (s.hem - kHipY) * (j - upper) / lower;
            g.at(i, j) = clothPoint(b, s, th, y);
        }
    }
    addClothGrid(m, g);
}

// A point of the arm grown by g, the rounded top of the shoulder grown as a
// dome (the arm's own grow shrinks to nothing there). Over the top of the
// dome the cloth lies close, so the cap runs on level from the bodice's
// shoulder corner instead of standing up past it.
vec3 sleevePoint(const Body& b, const Limb& arm, float y, float th, float g) {
    const float capStart = arm.yTop - arm.capTop * (arm.yTop - arm.yBottom);
    const vec3 p = b.limb(arm, y, th, 0);
    const vec3 c = b.limbCentre(arm, std::min(y, capStart));
    const vec3 d = p - c;
    if (glm::length(d) < 1e-6f) return p;
    const vec3 n = glm::normalize(d);
    const float up = std::max(0.f, n.y);
    return p + n * (g * (1 - 0.8f * up * up));
}

void addSleeves(Mesh& m, const Body& b, float sleeve, float grow, float flare, float top, bool band) {
    if (sleeve <= 0.01f) return;
    for (int side : {1, -1}) {
        const Limb& arm = b.arm(side);
        const float yTop = band ? top : arm.yTop;
        // Just past the band the sleeve length names, along the arm.
        const float yEnd = sleeve >= 1.f ? arm.yBottom : b.armHeight(side, std::min(1.f, sleeve + 0.022f));
        // Rows closer together over the rounded cap, so it stays round.
        ClothGrid g;
        g.measuredIn = &b.figure();
        g.resize(12, rowsFor((yTop - yEnd) * 0.8f, 3) + (band ? 0 : 4));
        g.frontColumn = 3;
        for (int i = 0; i <= g.nu; ++i)
            for (int j = 0; j <= g.nv; ++j) {
                const float v = float(j) / g.nv, at = band ? v : 0.5f * v * (1 + v);
                g.at(i, j) = sleevePoint(b, arm, yTop + (yEnd - yTop) * at, float(i % g.nu) / g.nu * 2 * kPi, grow + flare * v * v);
            }
        addClothGrid(m, g);
    }
}

// The torso angle in front (or behind) where the torso's surface is at x.
float angleAtX(const Body& b, float y, float x, bool front) {
    float lo = 0, hi = kPi / 2;   // x falls from the side to the middle
    for (int i = 0; i < 30; ++i) {
        const float mid = 0.5f * (lo + hi);
        (b.torso(y, mid).x > std::abs(x) ? lo : hi) = mid;
    }
    float th = 0.5f * (lo + hi);
    if (x < 0) th = kPi - th;
    return front ? th : -th;
}

// Straps up the front, over the top of the shoulder on the body and down
// the back, lying on the skin.
void addStraps(Mesh& m, const Body& b, float grow, float width) {
    for (int side : {1, -1}) {
        const float x = side * 0.098f;
        float yTop = 1.38f;
        while (yTop < 1.5f && b.torso(yTop + 0.002f, 0).x > std::abs(x) + 0.004f) yTop += 0.002f;
        std::vector<vec3> path;
        const int n = 10;
        for (int k = 0; k <= 2 * n; ++k) {
            const bool front = k <= n;
            const float f = front ? float(k) / n : float(2 * n - k) / n;
            const float y = 1.33f + (yTop - 1.33f) * std::sqrt(f);
            path.push_back(torsoOut(b, y, angleAtX(b, y, x, front), y < 1.36f ? grow * 0.6f : 0.0045f));
        }
        addTube(m, smoothPath(path, 16), [width](float) { return width; }, {0, 0}, 4, false, false, vec2(1, 0.3f));
    }
}

void addButtons(Mesh& m, const Body& b, const BodiceSpec& s, float from, float to) {
    for (float y = from; y > to; y -= 0.065f)
        addEllipsoid(m, clothPoint(b, s, kPi / 2, y, 0.002f), vec3(0.0055f, 0.0055f, 0.0025f), {1, 0}, 6, 4);
}

// A turned-down collar round the back of the neck, open at the front: from
// the fold high on the neck it falls onto the shoulders, its points lower
// at the front. `size` scales the fall; `open` is the half angle of the gap.
void addCollar(Mesh& m, const Body& b, const BodiceSpec& s, float size, float open) {
    ClothGrid g;
    g.measuredIn = &b.figure();
    g.closedU = false;
    g.resize(24, 3);
    g.frontColumn = 12;
    for (int i = 0; i <= g.nu; ++i) {
        const float th = kPi / 2 + open + (2 * kPi - 2 * open) * i / g.nu;
        const float fromFront = std::abs(std::remainder(th - kPi / 2, 2 * kPi));
        const float point = smooth01(1.3f, open, fromFront);
        const vec2 d(std::cos(th), std::sin(th));
        const vec3 p = b.torso(1.50f, th);
        const vec3 fold = vec3(d.x, 0, d.y) * (glm::length(vec2(p.x, p.z)) + 0.011f) + vec3(0, 1.50f, 0);
        const float yEdge = 1.458f - 0.014f * size - 0.045f * size * point;
        const vec3 edge = clothPoint(b, s, th, yEdge, 0.006f + 0.004f * size);
        for (int j = 0; j <= g.nv; ++j) {
            const float t = float(j) / g.nv;
            g.at(i, j) = glm::mix(fold, edge, t) + vec3(d.x, 0, d.y) * (0.006f * std::sin(kPi * t));
        }
    }
    addClothGrid(m, g);
}

// Lapels folded back along both sides of a V neck, widest at the top.
void addLapels(Mesh& m, const Body& b, const BodiceSpec& s) {
    const float top = 1.466f, bottom = 1.318f;
    for (int side : {1, -1}) {
        ClothGrid g;
        g.measuredIn = &b.figure();
        g.closedU = false;
        g.resize(3, 7);
        for (int j = 0; j <= g.nv; ++j) {
            const float y = top + (bottom - top) * j / g.nv;
            const float edge = 0.55f * std::max(0.f, 1 - (1.472f - y) / 0.16f);
            const float width = 0.44f * smooth01(bottom, bottom + 0.11f, y) * (1 - 0.35f * smooth01(1.43f, top, y));
            for (int i = 0; i <= g.nu; ++i) {
                const float th = kPi / 2 - side * (edge + width * i / g.nu);
                g.at(i, j) = clothPoint(b, s, th, y, 0.003f + 0.009f * (1 - float(i) / g.nu));
            }
        }
        addClothGrid(m, g);
    }
}

// p moved out to the leg's ring grown by g where it lies inside it.
vec3 outsideLeg(const Body& b, const Limb& leg, const vec3& p, float g) {
    if (p.y < leg.yBottom || p.y > leg.yTop) return p;
    const vec3 c = b.limbCentre(leg, p.y);
    const vec2 r = leg.radius(p.y) + vec2(g * 0.8f);
    const vec2 q(p.x - c.x, p.z - c.z);
    const float e = glm::length(q / r);
    if (e >= 1 || e < 1e-6f) return p;
    return {c.x + q.x / e, p.y, c.z + q.y / e};
}

// One trouser leg: at the waist the half of the hips on its side, closed by
// a flat panel down the middle (hidden inside the other leg), turning into
// the ring round the leg below the crotch.
void addTrouserLeg(Mesh& m, const Body& b, const BodiceSpec& s, int side, float hem, float flare, float loose) {
    const Limb& leg = b.leg(side);
    const int arc = 14, flat = 6;
    // Below the crotch's blend the leg is a straight run: rows twice as far apart.
    constexpr float kStraightFrom = 0.58f;
    const bool straight = hem < kStraightFrom - 2 * kRowLength;
    const int upper = straight ? rowsFor(s.waist - kStraightFrom, 6) : rowsFor(s.waist - hem, 8);
    const int lower = straight ? std::max(2, int(std::ceil((kStraightFrom - hem) / (2 * kRowLength)))) : 0;
    ClothGrid g;
    g.measuredIn = &b.figure();
    g.resize(arc + flat, upper + lower);
    g.frontColumn = side > 0 ? arc : 0;
    const float start = side > 0 ? -kPi / 2 : kPi / 2;
    // Columns by the middle seam (m = 1) part from the other leg lower down,
    // so the crotch sits as low as the body's.
    auto blend = [](float y, float m = 1) { return smooth01(0.86f - 0.08f * m, 0.68f - 0.08f * m, y); };
    auto yAt = [&](float j) {
        if (!straight) return s.waist + (hem - s.waist) * j / g.nv;
        return j <= upper ? s.waist + (kStraightFrom - s.waist) * j / upper
                          : kStraightFrom + (hem - kStraightFrom) * (j - upper) / lower;
    };
    for (int j = 0; j <= g.nv; ++j) {
        const float y = yAt(float(j));
        const float hipY = std::max(y, 0.87f);
        const float gr = s.grow + flare * smooth01(0.80f, std::min(hem, 0.4f), y) + loose * 0.3f * smooth01(0.9f, 0.5f, y);
        auto hips = [&](float th) {
            const vec3 p = clothPoint(b, s, th, hipY);
            return vec3(p.x, y, p.z);
        };
        const vec3 front = hips(start + (side > 0 ? kPi : 0)), back = hips(start + (side > 0 ? 0 : kPi));
        for (int i = 0; i <= g.nu; ++i) {
            vec3 d;
            float th, m = 1;
            if (i <= arc) {
                th = start + kPi * i / arc;
                d = hips(th);
                m = smooth01(0.5f, 1.f, std::abs(std::sin(th)));
            } else {
                const float f = float(i - arc) / flat;
                th = start + kPi + kPi * f;
                d = side > 0 ? glm::mix(front, back, f) : glm::mix(back, front, f);
            }
            g.at(i, j) = outsideLeg(b, leg, glm::mix(d, b.limb(leg, y, th, gr), blend(y, m)), gr);
        }
    }
    g.hidden = [&](int i, int j) { return i >= arc && blend(yAt(j + 1.f)) <= 0.f; };
    addClothGrid(m, g);
}

void addWaistband(Mesh& m, const Body& b, const BodiceSpec& s) {
    std::vector<vec3> ring;
    for (int i = 0; i < kAround; ++i) ring.push_back(clothPoint(b, s, i * 2 * kPi / kAround, s.waist - 0.01f, 0.002f));
    addTube(m, ring, [](float) { return 0.007f; }, {0, 0}, 4, true, false, vec2(0.35f, 1.f));
}

bool isTank(const std::string& neck, float sleeve) {
    return sleeve <= 0.01f && (neck == "scoop" || neck == "crew" || neck == "v");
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
    const float loose = shape.value("loose", 0.01f);
    s.grow = 0.012f + loose * 0.5f;
    s.drape = std::max(0.2f, 0.6f - loose * 14);
    s.hem = shape.value("hem", 0.98f);
    s.tank = isTank(s.neck, sleeve);
    addBodice(g.main, b, s);
    const bool off = s.neck == "offshoulder";
    addSleeves(g.main, b, sleeve, std::min(s.grow, 0.012f) + loose * 0.3f, loose > 0.015f ? 0.01f : 0.f, 1.37f, off);
    if (s.tank) addStraps(g.main, b, s.grow, 0.011f);
    if (s.neck == "collar") {
        addCollar(g.main, b, s, shape.value("collar", 1.f), 0.2f);
        addButtons(g.main, b, s, 1.43f, s.hem + 0.02f);
    }
    if (s.neck == "lapel") {
        addLapels(g.main, b, s);
        addCollar(g.main, b, s, 0.8f, 0.5f);
        addButtons(g.main, b, s, 1.20f, s.hem + 0.05f);
    }
    g.detailColour = vec4(0.92f, 0.9f, 0.85f, 1);
    return g;
}

GarmentGeometry buildBottom(const Body& b, const nlohmann::json& shape, bool skirt) {
    GarmentGeometry g;
    const float hem = shape.value("hem", 0.05f);
    const float flare = shape.value("flare", 0.f);
    const float loose = shape.value("loose", 0.01f);
    BodiceSpec s;
    s.fromWaist = true;
    s.waist = shape.value("waist", 1.02f);
    s.grow = 0.006f + loose * 0.4f;
    s.drape = shape.value("drape", 0.5f);
    s.skirt = skirt;
    s.flare = flare;
    s.flareFrom = shape.value("flareFrom", kHipY);
    s.pleats = shape.value("pleats", false);
    s.hem = hem;
    if (skirt) {
        addBodice(g.main, b, s);
    } else {
        s.pleats = false;
        for (int side : {1, -1}) addTrouserLeg(g.main, b, s, side, hem, flare, loose);
    }
    addWaistband(g.main, b, s);
    return g;
}

GarmentGeometry buildDress(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    BodiceSpec s;
    s.neck = shape.value("neck", "crew");
    const float sleeve = shape.value("sleeve", 0.f);
    s.grow = 0.009f;
    s.drape = shape.value("drape", 0.5f);
    s.hem = shape.value("hem", 0.5f);
    s.flare = shape.value("flare", 0.1f);
    s.flareFrom = shape.value("flareFrom", kHipY);
    s.skirt = true;
    s.tank = isTank(s.neck, sleeve);
    addBodice(g.main, b, s);
    const bool off = s.neck == "offshoulder";
    addSleeves(g.main, b, sleeve, s.grow - 0.002f, 0.f, 1.37f, off);
    if (s.tank || s.neck == "strap") addStraps(g.main, b, s.grow, s.neck == "strap" ? 0.005f : 0.011f);
    return g;
}

}  // namespace cg
