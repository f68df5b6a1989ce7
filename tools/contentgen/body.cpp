#include "tools/contentgen/body.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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

std::string sideName(int side) { return side > 0 ? "Levo" : "Desno"; }
int tagOf(const std::string& n) { return bodyPartIndex(n); }

float gauss(float x, float w) { return std::exp(-(x * x) / (w * w)); }

// The pose: the arms a little away from the body with softly bent elbows.
// Her right arm (the one that carries hand bags) bends more, so that the
// hand holds a bag in front of the hip; her left forearm swings slightly
// forward. Keys are (y, (x, z)) of the centre line from shoulder to wrist.
Limb makeArm(int side) {
    Limb a;
    a.yTop = 1.455f;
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

Body::Body()
    : armL_(makeArm(1)), armR_(makeArm(-1)), legL_(makeLeg(1)), legR_(makeLeg(-1)), handL_(makeHand(1)),
      handR_(makeHand(-1)), reachL_(withCurledFingers(handL_, 1)), reachR_(withCurledFingers(handR_, -1)) {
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

vec3 Body::foot(int side, float s, float th, float grow) const {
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
    return vec3(a.x, 0, a.z) + dir * len + lat * (w * c) + vec3(0, hc + hh * ys, 0);
}

namespace {

// The head's sections below the temples, against height: half width, and
// the z of the face's and of the back's outline. Above the temples the head
// is the ellipsoid the hair is built on; below, these give a rounded jaw,
// a chin that stands forward of the neck and a jaw line rising to the ears.
struct JawShape {
    Profile<float> width = {{1.525f, 0.f},    {1.5265f, 0.014f}, {1.529f, 0.021f}, {1.535f, 0.028f}, {1.544f, 0.035f},
                            {1.556f, 0.044f}, {1.572f, 0.055f}, {1.59f, 0.064f},  {1.608f, 0.071f},
                            {1.63f, 0.078f}};
    Profile<float> front = {{1.525f, 0.046f}, {1.5265f, 0.057f}, {1.531f, 0.068f}, {1.543f, 0.078f}, {1.558f, 0.083f},
                            {1.576f, 0.087f}, {1.60f, 0.093f},  {1.63f, 0.1f}};
    Profile<float> back = {{1.525f, 0.046f}, {1.5265f, 0.036f}, {1.532f, 0.026f}, {1.546f, 0.002f}, {1.562f, -0.03f},
                           {1.58f, -0.058f}, {1.60f, -0.078f}, {1.63f, -0.094f}};
};

// Power with the sign kept: superellipse sections.
float spow(float x, float e) { return std::copysign(std::pow(std::abs(x), e), x); }

// Height field of the face over (x, y), pushed along +z: nose, lips, brow,
// sockets, cheekbones and chin.
float faceRelief(float x, float y) {
    const float ax = std::abs(x);
    float dz = 0;
    // Nose: a narrow bridge from between the eyes that rises to a rounded
    // tip, wings either side of it, and the underside back to the lip.
    const float ridge = 0.0125f * std::pow(smooth01(1.662f, 1.606f, y), 1.7f) * (1 - smooth01(1.604f, 1.588f, y));
    const float noseW = glm::mix(0.0055f, 0.0085f, smooth01(1.655f, 1.604f, y));
    dz += ridge * gauss(x, noseW);
    dz += 0.0035f * gauss(x, 0.0065f) * gauss(y - 1.6045f, 0.005f);               // tip
    dz += 0.0042f * gauss(ax - 0.0092f, 0.0042f) * gauss(y - 1.601f, 0.0042f);    // wings
    // Lips: the upper one with a bow, the fuller lower one, both tapering
    // to the corners of the mouth.
    const float lipW = std::max(0.f, 1 - (x / 0.0215f) * (x / 0.0215f));
    const float bow = 0.0009f * gauss(ax - 0.0055f, 0.0035f);
    dz += (0.0044f + bow) * std::pow(lipW, 0.6f) * gauss(y - 1.5822f - 0.5f * bow, 0.0031f);
    dz += 0.0056f * std::pow(lipW, 0.7f) * gauss(y - 1.5728f, 0.0041f);
    dz += 0.0022f * gauss(x, 0.004f) * gauss(y - 1.589f, 0.004f);                  // philtrum
    dz -= 0.0022f * gauss(x, 0.02f) * gauss(y - 1.5625f, 0.004f);                   // under the lower lip
    dz += 0.0045f * gauss(x, 0.017f) * gauss(y - 1.5475f, 0.009f);                  // chin
    // Eye sockets, the brow above them and the cheekbones below.
    dz -= 0.0085f * (gauss(x - 0.031f, 0.0165f) + gauss(x + 0.031f, 0.0165f)) * gauss(y - 1.656f, 0.0115f);
    dz += 0.0036f * gauss(y - 1.676f, 0.008f) * gauss(x, 0.05f);
    dz += 0.0042f * (gauss(x - 0.046f, 0.019f) + gauss(x + 0.046f, 0.019f)) * gauss(y - 1.626f, 0.017f);
    return dz;
}

}  // namespace

vec3 Body::head(float th, float v, float grow) const {
    if (grow != 0) {
        return pushOut([this](float a, float b) { return head(a, b, 0); }, th, v, grow, headCentre());
    }
    static const JawShape jawShape;
    const vec3 C = headCentre();
    const vec3 R(0.081f, 0.110f, 0.096f);
    const float ph = v * kPi;
    const float c = std::cos(th), sn = std::sin(th);
    const float yr = -std::cos(ph);
    const float y = C.y + R.y * yr;
    // The cranium: an ellipsoid, fuller at the back.
    float x = R.x * std::sin(ph) * c;
    float z = R.z * std::sin(ph) * sn;
    if (sn < 0) z *= 1 + 0.09f * smooth01(-0.3f, 0.4f, yr);
    z += C.z;
    // Below the temples the sections of the jaw take over; the front half
    // of each section is fuller (a broad face rather than a pointed one).
    const float lower = smooth01(1.632f, 1.60f, y);
    if (lower > 0) {
        const float e = 2.f / (sn > 0 ? 2.5f : 2.f);
        const float zc = 0.5f * (jawShape.front(y) + jawShape.back(y));
        const float jx = jawShape.width(y) * spow(c, e);
        const float jz = sn > 0 ? zc + (jawShape.front(y) - zc) * spow(sn, e) : zc + (zc - jawShape.back(y)) * spow(sn, e);
        x = glm::mix(x, jx, lower);
        z = glm::mix(z, jz, lower);
    }
    const float front = smooth01(0.25f, 0.85f, sn);
    return {C.x + x, y, z + faceRelief(x, y) * front};
}

vec3 Body::eyeCentre(int side) const { return side > 0 ? eyeL_ : eyeR_; }

vec3 Body::findEye(int side) const {
    // The eye sits in its socket: its centre just behind the face surface.
    const float x = side * 0.031f, y = 1.655f;
    float best = 1e9f;
    vec3 at(0);
    for (int i = 0; i <= 240; ++i)
        for (int j = 0; j <= 120; ++j) {
            const vec3 p = head(kPi * (0.25f + 0.5f * i / 240.f), 0.45f + 0.3f * j / 120.f);
            const float d = std::abs(p.x - x) + std::abs(p.y - y);
            if (d < best) { best = d; at = p; }
        }
    return {x, y, at.z - 0.0060f};
}

vec3 Body::earLobe(int side) const { return {side * 0.079f, 1.606f, -0.004f}; }

vec2 Body::headUv(const vec3& p) {
    const float u = 0.5f + std::atan2(p.x, p.z - 0.005f) / (2 * kPi);
    const float v = (p.y - 1.515f) / 0.25f;
    return {u, 1 - v};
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

void addLimb(Mesh& m, const Body& b, const Limb& l, int nu, float spacing, const std::vector<float>& cuts,
             const std::function<int(float)>& tag) {
    addRows(m, nu, rowHeights(l.yTop, l.yBottom, cuts, spacing), [&](float, float y) { return tag(y); },
            [&](float u, float y) { return b.limb(l, y, u * 2 * kPi); });
}

// The arm and the palm as one surface, cut into the arm's bands and the
// hand at the wrist, so no ring shows where the hand meets the forearm;
// the palm is rounded off past the knuckles, where the fingers start.
Limb armWithPalm(const Body& b, int side, float& wrist, float& knuckles) {
    const Limb& arm = b.arm(side);
    const Limb& hand = b.hand(side);
    wrist = arm.yBottom;
    const float len = hand.yTop - hand.yBottom;
    knuckles = hand.yTop - 0.56f * len;
    Limb l = arm;
    l.centre = {};
    l.radius = {};
    for (const auto& [y, c] : hand.centre.keys())
        if (y < wrist - 1e-4f) l.centre.add(y, c);
    for (const auto& [y, c] : arm.centre.keys())
        if (y >= wrist - 1e-4f) l.centre.add(y, c);
    // The palm: flatter across her body's x, wider front to back.
    auto at = [&](float f) { return hand.yTop - f * len; };
    for (auto [f, r] : std::initializer_list<std::pair<float, vec2>>{
             {0.62f, {0.0115f, 0.033f}}, {0.45f, {0.0135f, 0.037f}}, {0.26f, {0.016f, 0.034f}}})
        l.radius.add(at(f), r);
    for (const auto& [y, r] : arm.radius.keys())
        if (y >= wrist - 1e-4f) l.radius.add(y, r);
    l.yBottom = at(0.62f);
    const float height = l.yTop - l.yBottom;
    l.capTop = arm.capTop * (arm.yTop - arm.yBottom) / height;
    l.capBottom = 0.022f / height;
    return l;
}

// A digit from `base` along `dir`, bending towards `palm` by the given
// angles at its three joints; `len` is its length, `r` its radius at the base.
void addDigit(Mesh& m, vec3 base, vec3 dir, const vec3& palm, float len, float r, const vec3& bends, int tag) {
    std::vector<vec3> joints = {base};
    const float parts[3] = {0.45f, 0.31f, 0.24f};
    for (int k = 0; k < 3; ++k) {
        const vec3 axis = glm::normalize(glm::cross(dir, palm));
        dir = glm::normalize(glm::mat3(glm::rotate(glm::mat4(1), bends[k], axis)) * dir);
        base += dir * (len * parts[k]);
        joints.push_back(base);
    }
    addTube(m, smoothPath(joints, 9), [r](float t) { return r * (1 - 0.28f * t); }, {0, tag}, 8);
}

void addArmAndHand(Mesh& m, const Body& b, int side) {
    float wrist = 0, knuckles = 0;
    const Limb l = armWithPalm(b, side, wrist, knuckles);
    std::vector<float> cuts = {wrist};
    for (float f : {0.12f, 0.28f, 0.44f, 0.54f, 0.70f, 0.85f}) cuts.push_back(b.armHeight(side, f));
    const int saka = tagOf("Saka_" + sideName(side));
    addLimb(m, b, l, 16, 0.013f, cuts, [&b, side, wrist, saka](float y) { return y < wrist ? saka : armTag(b, y, side); });
    // Fingers in a relaxed curl towards the palm, which faces her body; the
    // bag hand (her right) closes a little more.
    const Limb& hand = b.hand(side);
    const vec3 down = glm::normalize(b.limbCentre(hand, hand.yBottom) - b.limbCentre(hand, knuckles + 0.02f));
    const vec3 palm(-float(side), 0, 0);
    const vec3 across = glm::normalize(glm::cross(palm, down)) * float(side);   // towards the thumb
    const float curl = side < 0 ? 1.2f : 1.f;
    const vec3 k0 = b.limbCentre(l, knuckles + 0.008f);
    const struct { float offset, len, r, spread; } fingers[4] = {
        {0.0125f, 0.064f, 0.0064f, 0.05f}, {0.0042f, 0.072f, 0.0066f, 0.f},
        {-0.0042f, 0.067f, 0.0062f, -0.04f}, {-0.0122f, 0.053f, 0.0055f, -0.1f}};
    for (const auto& f : fingers) {
        const vec3 dir = glm::normalize(down + across * f.spread);
        addDigit(m, k0 + across * f.offset + palm * 0.002f, dir, palm, f.len, f.r,
                 vec3(0.22f, 0.38f, 0.22f) * curl, saka);
    }
    // The thumb from the heel of the hand, forwards and down beside the fingers.
    const vec3 t0 = b.limbCentre(l, hand.yTop - 0.062f) + across * 0.015f + palm * 0.002f;
    addDigit(m, t0, glm::normalize(down + across * 0.45f + palm * 0.15f), palm, 0.05f, 0.0075f,
             vec3(0.1f, 0.25f, 0.2f) * curl, saka);
}

// The bare foot: the foot's surface with toes, whose ends step back towards
// the little toe and which part in shallow grooves on top. Only inwards of
// `Body::foot`, so every shoe built on that still covers it.
vec3 footSkin(const Body& b, int side, float s, float th) {
    const vec3 p = b.foot(side, s, th);
    const float toes = smooth01(0.72f, 0.86f, s);
    if (toes <= 0) return p;
    const float q = std::cos(th) * side;   // -1 at the big toe's side, +1 at the little toe's
    const vec3 mid = 0.5f * (b.foot(side, s, 0) + b.foot(side, s, kPi));
    float groove = 0;
    for (float g : {-0.42f, -0.02f, 0.34f, 0.68f}) groove += gauss(q - g, 0.075f);
    const float top = std::max(0.f, std::sin(th));
    vec3 out = p;
    out.y -= (p.y - mid.y) * 0.45f * groove * top * toes;
    // The toe line: the outer toes end further back.
    const float back = 0.02f * smooth01(-0.5f, 1.f, q) * smooth01(0.78f, 1.f, s);
    const vec3 along = glm::normalize(b.foot(side, 0.9f, 0) - b.foot(side, 0.5f, 0));
    out -= along * back;
    return out;
}

// Grid spacing of the head: columns bunch up at the face (u = 0.5), rows
// between the chin and the brows, where the features are.
float headAngle(float u) { return -kPi / 2 + 2 * kPi * (u - 0.55f * std::sin(2 * kPi * (u - 0.5f)) / (2 * kPi)); }
float headRow(float v) {
    static const float keys[][2] = {{0.f, 0.f}, {0.2f, 0.27f}, {0.78f, 0.63f}, {1.f, 1.f}};
    int k = 0;
    while (k < 2 && v > keys[k + 1][0]) ++k;
    const float t = (v - keys[k][0]) / (keys[k + 1][0] - keys[k][0]);
    return glm::mix(keys[k][1], keys[k + 1][1], t);
}

// The eyelids' edges: elevation (radians, seen from the eye's centre) of
// the upper and the lower lid at the horizontal angle a (0 = straight ahead,
// positive towards the outer corner). An almond: the outer corner a little
// higher than the inner one.
float upperLid(float a) { return 0.34f * std::cos(1.2f * a) - 0.05f + 0.05f * a; }
float lowerLid(float a) { return -0.40f * std::cos(1.2f * a) + 0.02f + 0.05f * a; }
constexpr float kLidReach = 1.25f;   // horizontal half angle of the lids

// A point on the sphere of radius r round the eye, `side` mirroring the
// outer corner to her right eye.
vec3 aroundEye(const vec3& e, int side, float r, float a, float el) {
    return e + r * vec3(side * std::sin(a) * std::cos(el), std::sin(el), std::cos(a) * std::cos(el));
}

// Upper and lower lid: skin shells over the eyeball from the lid's edge
// back into the socket, so the eye shows as an almond, not a disc.
void addLids(Mesh& m, const Body& b, int side, int tag) {
    const vec3 e = b.eyeCentre(side);
    const float r = b.eyeRadius() + 0.0007f;
    for (bool upper : {true, false}) {
        Surface s;
        s.nu = 12;
        s.nv = 4;
        s.closedU = false;
        s.tag = [tag](float, float) { return tag; };
        addSurface(m, s, [&](float u, float v) {
            const float a = (2 * u - 1) * kLidReach;
            const float edge = upper ? upperLid(a) : lowerLid(a);
            const float el = glm::mix(edge, upper ? 1.2f : -1.2f, v * v);
            return aroundEye(e, side, r + 0.0008f * v, a, el);
        });
    }
    // Lashes along the upper lid's edge, longer towards the outer corner.
    std::vector<vec3> lash;
    for (int i = 0; i <= 12; ++i) {
        const float a = (2 * i / 12.f - 1) * 1.05f;
        lash.push_back(aroundEye(e, side, r + 0.0009f + 0.0005f * std::max(0.f, a), a, upperLid(a) + 0.02f));
    }
    addTube(m, lash, [](float t) { return 0.0006f + 0.0007f * t; }, {2, tag}, 6, false, true, vec2(1, 0.7f));
}

// The face's planes turn down below the cheekbones and up at the brow, so
// under a high studio key the lower face went darker and greyer than the
// neck (a vertical cylinder) for the same skin colour. Bending the face's
// normals part of the way towards the horizontal, as a cylinder's, lights
// face and neck alike and keeps the features' own shading.
void evenFaceLight(Mesh& m, size_t first, const vec3& centre) {
    for (size_t i = first; i < m.pos.size(); ++i) {
        const vec3 p = m.pos[i];
        const vec2 d(p.x - centre.x, p.z - centre.z);
        if (glm::length(d) < 1e-6f) continue;
        const float front = smooth01(0.2f, 0.8f, d.y / glm::length(d));
        const float band = smooth01(1.528f, 1.555f, p.y) * (1 - smooth01(1.69f, 1.725f, p.y));
        const vec3 level = glm::normalize(vec3(d.x, 0, d.y));
        m.nrm[i] = glm::normalize(glm::mix(m.nrm[i], level, 0.5f * front * band));
    }
}

void addFace(Mesh& m, const Body& b) {
    const int glava = tagOf("Glava");
    Surface s;
    s.nu = 56;
    s.nv = 42;
    s.tag = [glava](float, float) { return glava; };
    const size_t first = m.pos.size();
    addSurface(m, s, [&](float u, float v) { return b.head(headAngle(u), headRow(v)); });
    evenFaceLight(m, first, b.headCentre());
    for (int side : {1, -1}) {
        // Ears.
        addEllipsoid(m, {side * 0.077f, 1.628f, -0.006f}, {0.009f, 0.027f, 0.017f}, {0, glava}, 10, 8,
                     glm::mat3(glm::rotate(glm::mat4(1), side * 0.25f, vec3(0, 1, 0))));
        // Eyes: slot 4, iris looking forward.
        const vec3 e = b.eyeCentre(side);
        addEllipsoid(m, e, vec3(b.eyeRadius()), {4, glava}, 12, 10);
        addLids(m, b, side, glava);
        // Brows: slot 1.
        std::vector<vec3> brow;
        for (int i = 0; i < 9; ++i) {
            const float t = i / 8.f;
            const float x = side * (0.013f + 0.036f * t);
            const float y = 1.673f + 0.0065f * std::sin(kPi * (0.25f + 0.75f * t)) - 0.004f * t;
            vec3 p = b.head(0, 0);
            float best = 1e9f;
            for (int a = 0; a <= 90; ++a)
                for (int c = 0; c <= 40; ++c) {
                    const vec3 q = b.head(kPi * (0.25f + 0.5f * a / 90.f), 0.55f + 0.2f * c / 40.f);
                    const float d = std::abs(q.x - x) + std::abs(q.y - y);
                    if (d < best) { best = d; p = q; }
                }
            brow.push_back(p + vec3(0, 0, 0.0008f));
        }
        addTube(m, smoothPath(brow, 16), [](float t) { return 0.0026f * (1.1f - 0.6f * t); }, {1, glava}, 8,
                false, true, vec2(1, 0.45f));
    }
    // Mouth line between the lips: slot 3.
    std::vector<vec3> mouth;
    for (int i = 0; i <= 8; ++i) {
        const float t = i / 8.f - 0.5f;
        const float x = t * 0.034f;
        mouth.push_back({x, 1.5785f + 0.004f * t * t * 4, 0.0f});
    }
    // Put the line on the lip surface.
    for (auto& q : mouth) {
        float best = 1e9f;
        for (int a = 0; a <= 120; ++a)
            for (int c = 0; c <= 40; ++c) {
                const vec3 h = b.head(kPi * (0.35f + 0.3f * a / 120.f), 0.15f + 0.25f * c / 40.f);
                const float d = std::abs(h.x - q.x) + std::abs(h.y - q.y);
                if (d < best) { best = d; q.z = h.z - 0.0006f; }
            }
    }
    addTube(m, smoothPath(mouth, 14), [](float t) { return 0.0009f + 0.0006f * std::sin(kPi * t); }, {3, glava}, 6);
}

}  // namespace

std::map<std::string, Mesh> Body::buildParts() const {
    Mesh all;
    {
        const std::vector<float> cuts = {1.455f, 1.36f, 1.19f, 1.10f, 1.00f, 0.90f};
        addRows(all, 40, rowHeights(torsoBottom(), torsoTop(), cuts, 0.015f),
                [](float u, float y) { return torsoTag(y, u * 2 * kPi); },
                [this](float u, float y) { return torso(y, u * 2 * kPi); });
    }
    for (int side : {1, -1}) {
        addLimb(all, *this, leg(side), 16, 0.017f, {0.74f, 0.62f, 0.52f, 0.44f, 0.16f}, [side](float y) { return legTag(y, side); });
        addArmAndHand(all, *this, side);
        const int stopalo = tagOf("Noga_Stopalo_" + sideName(side));
        Surface f;
        f.nu = 20;
        f.nv = 18;
        f.tag = [stopalo](float, float) { return stopalo; };
        addSurface(all, f, [&](float u, float v) { return footSkin(*this, side, v, u * 2 * kPi); });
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
