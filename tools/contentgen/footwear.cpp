// Shoes, one per foot: an upper pushed out from the foot (open where the
// style leaves the foot bare), a sole in the detail slot, heels and shafts.
#include <cmath>
#include <string>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

struct ShoeSpec {
    std::string style;
    float heel = 0;
    float shaft = 0;
    float platform = 0;   // a sole this thick under the front of the foot
    // Pumps stand the foot on their heel (arched, see Body::foot), less what
    // the platform lifts the whole foot; other styles sit on the bare foot's
    // own lift.
    float footHeel() const { return style == "pump" ? heel - platform : 0.f; }
};

// Where the platform starts, from the heel (s): in front of the ankle, so the
// leg's end stays inside the shoe.
constexpr float kPlatformFrom = 0.3f;

vec3 footIn(const Body& b, int side, const ShoeSpec& sp, float s, float th, float grow) {
    return b.foot(side, s, th, grow, sp.footHeel()) + vec3(0, sp.platform, 0);
}

// A shoe on an arched foot hides the bare foot (which keeps its own lift) and
// so closes over the instep up to where the foot runs into the leg.
bool archesTheFoot(const Body& b, const ShoeSpec& sp) {
    return sp.footHeel() > b.soleY(Body::kHeelSeat) || sp.platform > 0;
}

// How far round the foot the upper reaches at s (pi: closed all round).
float upperReach(const Body& b, const ShoeSpec& sp, float s) {
    if (sp.style == "sneaker" || sp.style == "boot" || archesTheFoot(b, sp)) return kPi;
    if (sp.style == "sandal") return 0.35f;
    const float vamp = sp.style == "flat" ? 0.62f : 0.66f;
    const float low = sp.style == "flat" ? 0.48f * kPi : 0.42f * kPi;
    return glm::mix(low, kPi, smooth01(vamp - 0.12f, vamp + 0.06f, s));
}

// Pumps run on past the toes to a point: p of the foot at s moved forward
// and drawn in towards the foot's centre line near the tip.
vec3 pumpToe(const Body& b, int side, const ShoeSpec& sp, float s, const vec3& p) {
    if (sp.style != "pump") return p;
    const vec3 heel = footIn(b, side, sp, 0.f, -kPi / 2, 0), toe = footIn(b, side, sp, 1.f, -kPi / 2, 0);
    vec3 dir = toe - heel;
    dir.y = 0;
    dir = glm::normalize(dir);
    const vec3 c = 0.5f * (footIn(b, side, sp, s, 0.f, 0) + footIn(b, side, sp, s, kPi, 0));
    // Drawn in only past the toes' ends, so the foot stays inside.
    const float k = smooth01(0.72f, 1.f, s), tip = smooth01(0.86f, 1.f, s);
    vec3 q = p + dir * (0.022f * k);
    const vec3 off = p - c;
    const vec3 across = off - dir * glm::dot(off, dir);
    q -= vec3(across.x, 0, across.z) * (0.35f * tip);
    q.y = glm::mix(q.y, c.y, 0.25f * tip);   // a flatter, lower toe
    // The heel cup stands a little clear of the back of the heel, however
    // steeply the heel is turned.
    const vec3 back = glm::normalize(footIn(b, side, sp, 0.f, 0.f, 0) - footIn(b, side, sp, 0.15f, 0.f, 0));
    return q + back * (0.003f * (1 - smooth01(0.f, 0.12f, s)));
}

void addUpper(Mesh& m, const Body& b, int side, const ShoeSpec& sp) {
    Surface s;
    // A pump's upper hugs the arched foot closely: a finer grid, so the
    // foot never shows between its rows.
    const bool pump = sp.style == "pump";
    s.nu = pump ? 18 : 14;
    s.nv = pump ? 16 : 12;
    s.closedU = false;
    const float grow = sp.style == "sneaker" ? 0.006f : 0.0035f;
    s.uv = [](float u, float v) { return vec2(u * 0.6f, v * 0.5f); };
    addSurface(m, s, [&](float u, float v) {
        const float reach = upperReach(b, sp, v);
        const float th = -kPi / 2 + (2 * u - 1) * reach;
        return pumpToe(b, side, sp, v, footIn(b, side, sp, v, th, grow));
    });
}

void addSole(Mesh& m, const Body& b, int side, const ShoeSpec& sp) {
    const bool chunky = sp.style == "sneaker" || sp.style == "boot" || sp.style == "flat";
    Surface s;
    s.nu = sp.style == "pump" ? 14 : 12;
    s.nv = sp.style == "pump" ? 16 : 12;
    s.slot = 1;
    addSurface(m, s, [&](float u, float v) {
        const float th = u * 2 * kPi;
        const float sole = footIn(b, side, sp, v, -kPi / 2, 0).y;
        const float bottom = chunky || (sp.platform > 0 && v > kPlatformFrom) ? 0.f : std::max(0.f, sole - 0.007f);
        const float topY = sole + 0.002f;
        const float mid = 0.5f * (bottom + topY), half = 0.5f * (topY - bottom) + 0.001f;
        const float sn = std::sin(th);
        const float ys = std::copysign(std::pow(std::abs(sn), 0.35f), sn);
        const float cs = std::cos(th);
        const float xs = std::copysign(std::pow(std::abs(cs), 0.35f), cs);
        // Between the two sides of the foot at this s, flat top and bottom.
        const vec3 l = footIn(b, side, sp, v, 0.f, 0.006f), r = footIn(b, side, sp, v, kPi, 0.006f);
        const vec3 c = 0.5f * (l + r), hw = 0.5f * (l - r);
        return pumpToe(b, side, sp, v, vec3(c.x + hw.x * xs, mid + half * ys, c.z + hw.z * xs));
    });
}

// A heel under the back of the foot down to the ground, in the shoe's own
// colour: slender for pumps, a block for low heels (mules).
void addHeel(Mesh& m, const Body& b, int side, const ShoeSpec& sp) {
    if (sp.style != "pump") return;
    const vec3 top = footIn(b, side, sp, Body::kHeelSeat, -kPi / 2, 0.f);
    const float h = top.y - 0.004f;
    const bool block = sp.heel < 0.07f;
    const float rTop = block ? 0.016f : 0.012f, rBottom = block ? 0.013f : 0.0038f;
    addLathe(m, vec3(top.x, 0, top.z - 0.004f),
             {{0, 0}, {rBottom, 0}, {rBottom, 0.003f}, {glm::mix(rBottom, rTop, 0.35f), h * 0.6f}, {rTop, h}, {0, h + 0.001f}},
             {0, 0}, 12, 2);
}

void addShaft(Mesh& m, const Body& b, int side, const ShoeSpec& sp) {
    if (sp.shaft <= 0.01f) return;
    const Limb& leg = b.leg(side);
    Surface s;
    s.nu = 12;
    s.nv = 7;
    const float y0 = 0.06f, y1 = sp.shaft;
    auto yAt = [&](float v) { return y0 + (y1 - y0) * v; };
    s.uv = [&](float u, float v) { return vec2(u * 0.6f, -yAt(v) * 2.f); };
    addSurface(m, s, [&](float u, float v) {
        const float y = yAt(v);
        return b.limb(leg, y, u * 2 * kPi, 0.006f + 0.004f * v);
    });
}

void addStraps(Mesh& m, const Body& b, int side) {
    for (float s : {0.4f, 0.72f}) {
        std::vector<vec3> arc;
        for (int i = 0; i <= 16; ++i) arc.push_back(b.foot(side, s, -kPi / 2 + 2 * kPi * (i / 16.f - 0.5f) * 0.45f + kPi, 0.003f));
        addTube(m, arc, [](float) { return 0.0035f; }, {0, 0}, 5, false, true, vec2(1, 0.5f));
    }
    std::vector<vec3> ring;
    for (int i = 0; i < 24; ++i) ring.push_back(b.limb(b.leg(side), 0.095f, i / 24.f * 2 * kPi, 0.003f));
    addTube(m, ring, [](float) { return 0.0035f; }, {0, 0}, 5, true, false, vec2(1, 0.5f));
}

}  // namespace

GarmentGeometry buildShoes(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    g.pair = true;
    ShoeSpec sp;
    sp.style = shape.value("style", "pump");
    sp.heel = shape.value("heel", 0.f);
    sp.shaft = shape.value("shaft", 0.f);
    sp.platform = shape.value("platform", 0.f);
    for (int side : {1, -1}) {
        Mesh& m = side > 0 ? g.left : g.right;
        addUpper(m, b, side, sp);
        if (sp.style == "sandal") addStraps(m, b, side);
        addShaft(m, b, side, sp);
        addSole(m, b, side, sp);
        addHeel(m, b, side, sp);
    }
    // Pumps stand on a light leather sole that parts the heel from the upper.
    g.detailColour = sp.style == "sneaker" ? vec4(0.96f, 0.96f, 0.95f, 1)
                     : sp.style == "pump"  ? vec4(0.72f, 0.56f, 0.42f, 1)
                                           : vec4(0.12f, 0.1f, 0.09f, 1);
    g.gloss = sp.style == "pump" ? 0.5f : 0.2f;
    return g;
}

}  // namespace cg
