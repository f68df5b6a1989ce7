#include "tools/contentgen/body.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/body_build.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

const std::vector<std::string>& bodyPartNames() {
    static const std::vector<std::string> names = {
        "Glava", "Lakat_Levo", "Noga_Stopalo_Levo", "Podlaktica_Levo_C", "Podlaktica_Levo_B",
        "Podlaktica_Levo_A", "Saka_Levo", "Noga_Koleno_Levo", "Noga_List_Levo", "Noga_Clanak_Levo",
        "Rame_Vrat_Levo", "Rame_Grudi_Levo", "Rame_Levo", "Noga_Prepone_Levo", "Noga_Butina_Levo_Gore",
        "Noga_Butina_Levo_Dole", "Nadlaktica_Levo_B", "Nadlaktica_Levo_A", "Lakat_Desno", "Noga_Stopalo_Desno",
        "Podlaktica_Desno_C", "Podlaktica_Desno_B", "Podlaktica_Desno_A", "Saka_Desno", "Noga_Koleno_Desno",
        "Noga_List_Desno", "Noga_Clanak_Desno", "Rame_Vrat_Desno", "Rame_Grudi_Desno", "Rame_Desno",
        "Noga_Prepone_Desno", "Noga_Butina_Desno_Gore", "Noga_Butina_Desno_Dole", "Nadlaktica_Desno_B",
        "Nadlaktica_Desno_A", "Kukovi_Guza", "Stomak_Ledja_Dole", "Stomak_Ledja_Gore", "Grudi_Ledja_Dole",
        "Grudi_Ledja_Vrat", "Ledja", "Grudi_Gore", "Grudi_Ledja_Gore", "Pazuh_Levo", "Pazuh_Desno"};
    return names;
}

int bodyPartIndex(const std::string& name) {
    const auto& n = bodyPartNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return int(i);
    return -1;
}

namespace {

int tagOf(const std::string& n) { return bodyPartIndex(n); }

// The pose: the arms a little away from the body with softly bent elbows.
// Her right arm (the one that carries hand bags) bends more, so that the
// hand holds a bag in front of the hip; her left forearm swings slightly
// forward. Keys are (y, (x, z)) of the centre line from shoulder to wrist.
Limb makeArm(int side) {
    Limb a;
    // The top stays just above the torso's shoulder corner, so the shoulder
    // rounds over into the arm instead of a ball sitting on it.
    a.yTop = 1.428f;
    a.capTop = 0.07f;
    a.followSlope = true;
    if (side < 0) {
        a.yBottom = 1.02f;
        a.centre = {{0.985f, {-0.262f, 0.226f}}, {1.02f, {-0.262f, 0.178f}}, {1.09f, {-0.264f, 0.082f}},
                    {1.14f, {-0.265f, 0.010f}}, {1.17f, {-0.261f, -0.022f}}, {1.24f, {-0.243f, -0.027f}},
                    {1.32f, {-0.216f, -0.017f}}, {1.40f, {-0.190f, -0.008f}}, {1.455f, {-0.178f, -0.006f}}};
        a.radius = {{1.02f, {0.019f, 0.024f}}, {1.06f, {0.024f, 0.026f}}, {1.12f, {0.029f, 0.030f}},
                    {1.16f, {0.030f, 0.031f}}, {1.22f, {0.034f, 0.035f}}, {1.31f, {0.042f, 0.043f}},
                    {1.40f, {0.047f, 0.046f}}, {1.455f, {0.046f, 0.045f}}};
    } else {
        a.yBottom = 0.885f;
        a.centre = {{0.84f, {0.254f, 0.062f}}, {0.885f, {0.256f, 0.050f}}, {1.0f, {0.261f, 0.014f}},
                    {1.15f, {0.258f, -0.024f}}, {1.30f, {0.217f, -0.014f}}, {1.40f, {0.190f, -0.007f}},
                    {1.455f, {0.178f, -0.006f}}};
        a.radius = {{0.885f, {0.018f, 0.023f}}, {0.96f, {0.024f, 0.026f}}, {1.07f, {0.030f, 0.031f}},
                    {1.16f, {0.029f, 0.030f}}, {1.24f, {0.036f, 0.037f}}, {1.33f, {0.043f, 0.044f}},
                    {1.40f, {0.047f, 0.046f}}, {1.455f, {0.046f, 0.045f}}};
    }
    return a;
}

// The hand from just inside the wrist down to the finger tips: the right
// hand hangs from the raised wrist in front of the hip, the left one by the
// thigh. Both palms face her body.
Limb makeHand(int side) {
    Limb h;
    h.capBottom = 0.16f;
    h.followSlope = true;
    const bool bagHand = side < 0;
    const float top = bagHand ? 1.035f : 0.905f;
    const float len = 0.172f;
    h.yTop = top;
    h.yBottom = top - len;
    auto at = [&](float f) { return top - f * len; };   // f: 0 at the wrist, 1 at the tips
    // The top of the hand runs on along the forearm's line, inside the
    // forearm and a little wider than it where the forearm's open end is.
    if (bagHand) {
        h.centre = {{at(1.f), {-0.258f, 0.232f}}, {at(0.5f), {-0.262f, 0.215f}}, {at(0.22f), {-0.263f, 0.196f}},
                    {at(0.087f), {-0.262f, 0.178f}}, {at(0.f), {-0.262f, 0.157f}}};
    } else {
        h.centre = {{at(1.f), {0.246f, 0.076f}}, {at(0.5f), {0.252f, 0.066f}}, {at(0.116f), {0.256f, 0.050f}},
                    {at(0.f), {0.2555f, 0.045f}}};
    }
    const float wrist = bagHand ? 0.087f : 0.116f;   // where the forearm ends
    h.radius = {{at(1.f), {0.010f, 0.026f}}, {at(0.72f), {0.012f, 0.034f}}, {at(0.45f), {0.015f, 0.039f}},
                {at(0.23f), {0.017f, 0.034f}}, {at(wrist), {0.0198f, 0.0248f}}, {at(0.f), {0.016f, 0.021f}}};
    return h;
}

// The hand with its fingers curled towards the palm (towards her body):
// the reach that bags keep clear of, past the palm shifted palmwards.
Limb withCurledFingers(Limb h, int side) {
    const float len = h.yTop - h.yBottom;
    Profile<vec2> centre, radius;
    for (auto [y, c] : h.centre.keys()) {
        const float f = (h.yTop - y) / len;
        centre.add(y, c - vec2(side * 0.016f * smooth01(0.3f, 1.f, f), 0));
    }
    for (auto [y, r] : h.radius.keys()) {
        const float f = (h.yTop - y) / len;
        radius.add(y, r + vec2(0.021f * smooth01(0.2f, 0.7f, f), 0.01f));
    }
    h.centre = centre;
    h.radius = radius;
    return h;
}

// The arms are drawn out below the shoulder's curve, down and (the bent
// one) forward from a point of the centre line, so that the hanging hand
// reaches mid-thigh; each hand moves with its wrist.
constexpr float kArmPivot = 1.38f, kArmReach = 1.19f;
// The bent arm's forearm and hand sit this much further out from her side
// (x), so that hand bags hang clear of her hip in the narrower figure.
constexpr float kBagHandOut = 0.018f;

float bagHandOut(int side, float y) { return side < 0 ? -kBagHandOut * smooth01(1.22f, 1.09f, y) : 0.f; }

struct ArmStretch {
    float pivotY, pivotZ;
    float y(float v) const { return v >= pivotY ? v : pivotY - kArmReach * (pivotY - v); }
    float z(float v, float z0) const { return v >= pivotY ? z0 : pivotZ + kArmReach * (z0 - pivotZ); }
};

ArmStretch armStretch(const Limb& arm) { return {kArmPivot, arm.centre(kArmPivot).y}; }

Limb reachingArm(int side) {
    Limb a = makeArm(side);
    const ArmStretch s = armStretch(a);
    Profile<vec2> centre, radius;
    for (auto [y, c] : a.centre.keys()) centre.add(s.y(y), vec2(c.x + bagHandOut(side, y), s.z(y, c.y)));
    for (auto [y, r] : a.radius.keys()) radius.add(s.y(y), r);
    a.centre = centre;
    a.radius = radius;
    a.yBottom = s.y(a.yBottom);
    return a;
}

Limb reachingHand(int side) {
    const Limb arm = makeArm(side);
    const ArmStretch s = armStretch(arm);
    const float y = arm.yBottom, z = arm.centre(y).y;
    const float dy = s.y(y) - y, dz = s.z(y, z) - z;
    Limb h = makeHand(side);
    Profile<vec2> centre, radius;
    for (auto [k, c] : h.centre.keys()) centre.add(k + dy, c + vec2(bagHandOut(side, y), dz));
    for (auto [k, r] : h.radius.keys()) radius.add(k + dy, r);
    h.centre = centre;
    h.radius = radius;
    h.yTop += dy;
    h.yBottom += dy;
    return h;
}

Limb makeLeg(int side) {
    Limb l;
    const float s = float(side);
    l.yTop = 0.985f;
    l.yBottom = 0.04f;
    l.capTop = 0.03f;
    l.capBottom = 0.03f;
    if (side < 0) {   // the standing leg
        l.centre = {{0.04f, {-0.066f, -0.016f}}, {0.10f, {-0.066f, -0.016f}}, {0.30f, {-0.071f, -0.012f}},
                    {0.48f, {-0.076f, 0.0f}}, {0.66f, {-0.086f, 0.004f}}, {0.80f, {-0.092f, 0.0f}},
                    {0.985f, {-0.085f, -0.01f}}};
    } else {          // the relaxed leg, knee a little forward and in
        l.centre = {{0.04f, {0.092f, -0.004f}}, {0.10f, {0.091f, -0.004f}}, {0.30f, {0.078f, 0.022f}},
                    {0.48f, {0.068f, 0.044f}}, {0.66f, {0.084f, 0.022f}}, {0.80f, {0.092f, 0.006f}},
                    {0.985f, {0.085f, -0.01f}}};
    }
    (void)s;
    l.radius = {{0.04f, {0.026f, 0.030f}}, {0.09f, {0.027f, 0.030f}}, {0.18f, {0.035f, 0.038f}},
                {0.34f, {0.050f, 0.054f}}, {0.42f, {0.047f, 0.050f}}, {0.49f, {0.047f, 0.048f}},
                {0.58f, {0.058f, 0.060f}}, {0.70f, {0.072f, 0.073f}}, {0.80f, {0.085f, 0.083f}},
                {0.90f, {0.087f, 0.086f}}, {0.985f, {0.068f, 0.068f}}};
    return l;
}

}  // namespace

Body::Body(const FigureWarp& figure)
    : figure_(figure), armL_(reachingArm(1)), armR_(reachingArm(-1)), legL_(makeLeg(1)), legR_(makeLeg(-1)), handL_(reachingHand(1)),
      handR_(reachingHand(-1)), reachL_(withCurledFingers(handL_, 1)), reachR_(withCurledFingers(handR_, -1)) {
    torsoShape_ = {{0.80f, {0.120f, 0.062f, -0.004f}}, {0.85f, {0.160f, 0.088f, -0.006f}},
                   {0.93f, {0.178f, 0.104f, -0.008f}}, {1.00f, {0.152f, 0.092f, -0.003f}},
                   {1.07f, {0.124f, 0.081f, 0.000f}}, {1.15f, {0.133f, 0.084f, 0.004f}},
                   {1.20f, {0.143f, 0.089f, 0.007f}}, {1.27f, {0.150f, 0.093f, 0.008f}},
                   {1.35f, {0.160f, 0.087f, 0.000f}}, {1.41f, {0.166f, 0.074f, -0.006f}},
                   {1.445f, {0.106f, 0.064f, -0.006f}}, {1.465f, {0.058f, 0.050f, -0.002f}},
                   {1.49f, {0.0425f, 0.042f, 0.0f}}, {1.52f, {0.038f, 0.040f, 0.003f}},
                   {1.58f, {0.036f, 0.038f, 0.008f}}};
    eyeL_ = findEye(1);
    eyeR_ = findEye(-1);
}

vec3 Body::torso(float y, float th) const {
    const vec3 sh = torsoShape_(y);
    const float v = (y - torsoBottom()) / (torsoTop() - torsoBottom());
    const float cap = capShape(v, 0.06f, 0.0f);
    const float c = std::cos(th), sn = std::sin(th);
    // Boxier sections across the chest and shoulders, round at the neck.
    const float e = 2.f + 0.7f * smooth01(1.05f, 1.30f, y) * (1 - smooth01(1.42f, 1.46f, y));
    auto spow = [e](float x) { return std::copysign(std::pow(std::abs(x), 2.f / e), x); };
    float x = sh.x * cap * spow(c);
    float z = sh.y * cap * spow(sn);
    if (sn > 0) {   // bust
        const float dy = y - 1.262f;
        const float b = 0.034f * gauss(dy, dy < 0 ? 0.042f : 0.07f);
        z += b * (gauss(x - 0.077f, 0.052f) + gauss(x + 0.077f, 0.052f)) * smooth01(0.f, 0.6f, sn);
    } else {        // seat
        const float g = 0.026f * gauss(y - 0.895f, 0.06f);
        z -= g * (gauss(x - 0.068f, 0.06f) + gauss(x + 0.068f, 0.06f)) * smooth01(0.f, 0.6f, -sn);
    }
    return {x, y, sh.z + z};
}

vec3 Body::limbCentre(const Limb& l, float y) const {
    const vec2 c = l.centre(glm::clamp(y, l.yBottom, l.yTop));
    return {c.x, y, c.y};
}

vec3 Body::limb(const Limb& l, float y, float th, float grow) const {
    y = glm::clamp(y, l.yBottom, l.yTop);
    const float v = (l.yTop - y) / (l.yTop - l.yBottom);
    const float cap = capShape(v, l.capTop, l.capBottom);
    const vec2 c = l.centre(y);
    const vec2 r = l.radius(y) * cap + vec2(grow * cap);
    vec2 q(r.x * std::cos(th), r.y * std::sin(th));
    if (l.followSlope) {
        // The rings are horizontal: where the limb leans, its horizontal
        // section is longer along the lean by 1 / cos of the lean.
        const float y0 = std::max(l.yBottom, y - 2e-3f), y1 = std::min(l.yTop, y + 2e-3f);
        const vec2 slope = (l.centre(y1) - l.centre(y0)) / (y1 - y0);
        const float s = glm::length(slope);
        if (s > 1e-4f) {
            const vec2 d = slope / s;
            q += (std::sqrt(1 + s * s) - 1) * glm::dot(q, d) * d;
        }
    }
    return {c.x + q.x, y, c.y + q.y};
}

namespace {
constexpr float kShoulderY = 1.43f;

// Length of the arm's centre line from the shoulder down to y.
float armLength(const Body& b, int side, float y) {
    const Limb& l = b.arm(side);
    y = glm::clamp(y, l.yBottom, kShoulderY);
    const int n = 96;
    float len = 0;
    vec3 prev = b.limbCentre(l, kShoulderY);
    for (int i = 1; i <= n; ++i) {
        const vec3 p = b.limbCentre(l, kShoulderY + (y - kShoulderY) * i / n);
        len += glm::length(p - prev);
        prev = p;
    }
    return len;
}
}  // namespace

float Body::armFraction(int side, float y) const {
    if (y >= kShoulderY) return (kShoulderY - y) / 0.555f;   // the shoulder cap, above fraction 0
    return armLength(*this, side, y) / armLength(*this, side, arm(side).yBottom);
}

float Body::armHeight(int side, float fraction) const {
    float lo = arm(side).yBottom, hi = kShoulderY;
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        (armFraction(side, mid) < fraction ? hi : lo) = mid;
    }
    return 0.5f * (lo + hi);
}

vec3 Body::ankle(int side) const { return limbCentre(leg(side), 0.085f); }

float Body::soleY(float s) const {
    static const Profile<float> sole = {{0.f, 0.036f}, {0.25f, 0.03f}, {0.55f, 0.014f}, {0.74f, 0.004f}, {1.f, 0.005f}};
    return sole(s);
}

vec3 Body::foot(int side, float s, float th, float grow, float heel) const {
    static const Profile<float> top = {{0.f, 0.066f}, {0.18f, 0.098f}, {0.45f, 0.072f}, {0.74f, 0.040f}, {1.f, 0.024f}};
    static const Profile<float> half = {{0.f, 0.021f}, {0.15f, 0.026f}, {0.5f, 0.031f}, {0.75f, 0.039f}, {0.92f, 0.034f}, {1.f, 0.026f}};
    const float psi = side > 0 ? 0.24f : -0.14f;   // toes turned out
    const vec3 dir(std::sin(psi), 0, std::cos(psi)), lat(std::cos(psi), 0, -std::sin(psi));
    const vec3 a = ankle(side);
    const float len = -0.052f + s * 0.238f;
    const float cap = capShape(s, 0.1f, 0.12f);
    const float so = soleY(s), tp = top(s);
    const float hc = 0.5f * (so + tp), hh = 0.5f * (tp - so) * cap + grow * cap;
    const float w = half(s) * cap + grow * cap;
    const float c = std::cos(th), sn = std::sin(th);
    const float e = sn < 0 ? 1.25f : 1.f;   // flatter sole
    const float ys = std::copysign(std::pow(std::abs(sn), e), sn);
    const vec3 p = vec3(a.x, 0, a.z) + dir * len + lat * (w * c) + vec3(0, hc + hh * ys, 0);
    if (heel <= soleY(kHeelSeat)) return p;
    return p + archShift(a, dir, s, p, vec3(a.x, 0, a.z) + dir * len + vec3(0, so, 0), heel);
}

// On a higher heel the back of the foot turns down about the ankle until the
// sole under the heel seat stands at `heel`; the turn fades out towards the
// ball, so ball and toes stay where the bare foot's are, and the arch is
// lifted where the turn would take the sole below the bare foot's.
vec3 Body::archShift(const vec3& ankle, const vec3& dir, float s, const vec3& p, const vec3& bottom, float heel) const {
    const float seatAlong = -0.052f + kHeelSeat * 0.238f, seatUp = soleY(kHeelSeat) - ankle.y;
    const float rho = std::sqrt(seatAlong * seatAlong + seatUp * seatUp);
    const float beta = std::atan2(seatAlong, seatUp);
    const float turn = (beta + std::acos(glm::clamp((heel - ankle.y) / rho, -1.f, 1.f))) * (1 - smooth01(0.22f, 0.74f, s));
    auto turned = [&](const vec3& q) {
        const vec3 off = q - ankle;
        const float along = glm::dot(off, dir), up = off.y;
        const float ct = std::cos(turn), st = std::sin(turn);
        return dir * (along * ct - up * st - along) + vec3(0, up * ct + along * st - up, 0);
    };
    const vec3 sole = bottom + turned(bottom);
    return turned(p) + vec3(0, std::max(0.f, bottom.y - sole.y) * smooth01(0.22f, 0.45f, s), 0);
}

vec3 Body::pushOut(const std::function<vec3(float, float)>& f, float a, float b, float d, const vec3& inside) {
    const float e = 1e-3f;
    const vec3 p = f(a, b);
    const vec3 da = f(a + e, b) - f(a - e, b);
    const vec3 db = f(a, b + e) - f(a, b - e);
    vec3 n = glm::cross(da, db);
    if (glm::length(n) < 1e-12f) n = p - inside;
    n = glm::normalize(n);
    if (glm::dot(n, p - inside) < 0) n = -n;
    return p + n * d;
}

namespace {

int torsoTag(float y, float th) {
    const float c = std::cos(th), s = std::sin(th);
    const std::string side = c > 0 ? "Levo" : "Desno";
    if (y > 1.455f) return tagOf("Grudi_Ledja_Vrat");
    if (y > 1.36f) return tagOf(s > 0 ? "Rame_Grudi_" + side : "Rame_Vrat_" + side);
    if (y > 1.19f) {
        if (std::abs(c) > 0.82f) return tagOf("Pazuh_" + side);
        return tagOf(s > 0 ? "Grudi_Gore" : "Grudi_Ledja_Gore");
    }
    if (y > 1.10f) return tagOf(s > 0 ? "Grudi_Ledja_Dole" : "Ledja");
    if (y > 1.00f) return tagOf("Stomak_Ledja_Gore");
    if (y > 0.90f) return tagOf("Stomak_Ledja_Dole");
    return tagOf("Kukovi_Guza");
}


int legTag(float y, int side) {
    const std::string s = sideName(side);
    if (y > 0.74f) return tagOf("Noga_Prepone_" + s);
    if (y > 0.62f) return tagOf("Noga_Butina_" + s + "_Gore");
    if (y > 0.52f) return tagOf("Noga_Butina_" + s + "_Dole");
    if (y > 0.44f) return tagOf("Noga_Koleno_" + s);
    if (y > 0.16f) return tagOf("Noga_List_" + s);
    return tagOf("Noga_Clanak_" + s);
}

// Row heights from `from` to `to` about `spacing` apart, with a row exactly
// at every cut between two parts, so each part ends where the garments that
// cover it are cut.
std::vector<float> rowHeights(float from, float to, std::vector<float> cuts, float spacing) {
    std::vector<float> knots = {from};
    std::sort(cuts.begin(), cuts.end(), [&](float a, float b) { return (a - b) * (to - from) < 0; });
    for (float c : cuts)
        if ((c - from) * (to - c) > 0) knots.push_back(c);
    knots.push_back(to);
    std::vector<float> ys = {from};
    for (size_t k = 1; k < knots.size(); ++k) {
        const int n = std::max(1, int(std::lround(std::abs(knots[k] - knots[k - 1]) / spacing)));
        for (int i = 1; i <= n; ++i) ys.push_back(glm::mix(knots[k - 1], knots[k], float(i) / n));
    }
    return ys;
}

// A surface whose rows are at the heights `ys` (v = 0 at the first).
void addRows(Mesh& m, int nu, const std::vector<float>& ys, const std::function<int(float, float)>& tag,
             const std::function<vec3(float, float)>& at) {
    Surface s;
    s.nu = nu;
    s.nv = int(ys.size()) - 1;
    auto yOf = [&ys, &s](float v) { return ys[size_t(std::lround(v * s.nv))]; };
    auto yMid = [&ys, &s](float v) {
        const size_t j = std::min(size_t(v * s.nv), ys.size() - 2);
        return 0.5f * (ys[j] + ys[j + 1]);
    };
    s.tag = [&](float u, float v) { return tag(u, yMid(v)); };
    addSurface(m, s, [&](float u, float v) { return at(u, yOf(v)); });
}


}  // namespace

// Arm bands by the fraction of the way from the shoulder (1.43) to the wrist.
int armTag(const Body& b, float y, int side) {
    const std::string s = sideName(side);
    const float f = b.armFraction(side, y);
    if (f < 0.12f) return tagOf("Rame_" + s);
    if (f < 0.28f) return tagOf("Nadlaktica_" + s + "_A");
    if (f < 0.44f) return tagOf("Nadlaktica_" + s + "_B");
    if (f < 0.54f) return tagOf("Lakat_" + s);
    if (f < 0.70f) return tagOf("Podlaktica_" + s + "_A");
    if (f < 0.85f) return tagOf("Podlaktica_" + s + "_B");
    return tagOf("Podlaktica_" + s + "_C");
}

void addLimb(Mesh& m, const Body& b, const Limb& l, int nu, float spacing, const std::vector<float>& cuts,
             const std::function<int(float)>& tag) {
    addRows(m, nu, rowHeights(l.yTop, l.yBottom, cuts, spacing), [&](float, float y) { return tag(y); },
            [&](float u, float y) { return b.limb(l, y, u * 2 * kPi); });
}

std::map<std::string, Mesh> Body::buildParts() const {
    Mesh all;
    {
        const std::vector<float> cuts = {1.455f, 1.36f, 1.19f, 1.10f, 1.00f, 0.90f};
        addRows(all, 32, rowHeights(torsoBottom(), torsoTop(), cuts, 0.024f),
                [](float u, float y) { return torsoTag(y, u * 2 * kPi); },
                [this](float u, float y) { return torso(y, u * 2 * kPi); });
    }
    for (int side : {1, -1}) {
        addLimb(all, *this, leg(side), 14, 0.03f, {0.74f, 0.62f, 0.52f, 0.44f, 0.16f}, [side](float y) { return legTag(y, side); });
        addArmAndHand(all, *this, side);
        const int stopalo = tagOf("Noga_Stopalo_" + sideName(side));
        Surface f;
        f.nu = 16;
        f.nv = 13;
        f.tag = [stopalo](float, float) { return stopalo; };
        // Columns bunch up over the top of the foot, where the toes part.
        auto around = [](float u) { return 2 * kPi * u + 0.6f * std::cos(2 * kPi * u); };
        addSurface(all, f, [&](float u, float v) { return footSkin(*this, side, v, around(u)); });
    }
    addFace(all, *this);
    // Head texture coordinates follow the face mapping (slots 0 to 3).
    const int glava = tagOf("Glava");
    std::map<std::string, Mesh> parts;
    for (const auto& name : bodyPartNames()) {
        Mesh part = all.extract(bodyPartIndex(name));
        // One material slot (the skin) on every part but the head.
        if (name != "Glava") {
            part.sub.resize(1);
            part.subTag.resize(1);
        }
        parts[name] = std::move(part);
    }
    Mesh& head = parts["Glava"];
    for (int s = 0; s < 4 && s < head.slotCount(); ++s)
        for (uint32_t idx : head.sub[s]) head.uv[idx] = headUv(head.pos[idx]);
    // Eyes: the iris at the centre of the texture, looking forward.
    if (head.slotCount() > 4) {
        for (uint32_t idx : head.sub[4]) {
            const int side = head.pos[idx].x > 0 ? 1 : -1;
            const vec3 e = eyeCentre(side);
            const vec3 d = (head.pos[idx] - e) / eyeRadius();
            head.uv[idx] = vec2(0.5f + 0.5f * d.x, 0.5f - 0.5f * d.y);
        }
    }
    (void)glava;
    return parts;
}

}  // namespace cg
