// The arms with their hands (palm, fingers and thumb) and the bare feet.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/body_build.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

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
    addTube(m, smoothPath(joints, 6), [r](float t) { return r * (1 - 0.28f * t); }, {0, tag}, 6);
}

}  // namespace

void addArmAndHand(Mesh& m, const Body& b, int side) {
    float wrist = 0, knuckles = 0;
    const Limb l = armWithPalm(b, side, wrist, knuckles);
    std::vector<float> cuts = {wrist};
    for (float f : {0.12f, 0.28f, 0.44f, 0.54f, 0.70f, 0.85f}) cuts.push_back(b.armHeight(side, f));
    const int saka = bodyPartIndex("Saka_" + sideName(side));
    addLimb(m, b, l, 12, 0.022f, cuts, [&b, side, wrist, saka](float y) { return y < wrist ? saka : armTag(b, y, side); });
    // Fingers in a relaxed curl towards the palm, which faces her body; the
    // bag hand (her right) closes a little more.
    const Limb& hand = b.hand(side);
    const vec3 down = glm::normalize(b.limbCentre(hand, hand.yBottom) - b.limbCentre(hand, knuckles + 0.02f));
    const vec3 palm(-float(side), 0, 0);
    const vec3 across = glm::normalize(glm::cross(palm, down)) * float(side);   // towards the thumb
    const float curl = side < 0 ? 1.2f : 1.f;
    const vec3 k0 = b.limbCentre(l, knuckles + 0.008f);
    const struct { float offset, len, r, spread; } fingers[4] = {
        {0.0128f, 0.066f, 0.0073f, 0.05f}, {0.0043f, 0.074f, 0.0075f, 0.f},
        {-0.0043f, 0.069f, 0.0071f, -0.04f}, {-0.0125f, 0.055f, 0.0063f, -0.1f}};
    for (const auto& f : fingers) {
        const vec3 dir = glm::normalize(down + across * f.spread);
        addDigit(m, k0 + across * f.offset + palm * 0.002f, dir, palm, f.len, f.r,
                 vec3(0.22f, 0.38f, 0.22f) * curl, saka);
    }
    // The thumb from the heel of the hand, forwards and down beside the fingers.
    const vec3 t0 = b.limbCentre(l, hand.yTop - 0.062f) + across * 0.015f + palm * 0.002f;
    addDigit(m, t0, glm::normalize(down + across * 0.45f + palm * 0.15f), palm, 0.052f, 0.0084f,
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
    for (float g : {-0.42f, -0.02f, 0.34f, 0.68f}) groove += gauss(q - g, 0.065f);
    const float top = std::max(0.f, std::sin(th));
    vec3 out = p;
    out.y -= (p.y - mid.y) * 0.55f * groove * top * toes;
    // The toe line: the outer toes end further back, each toe's tip rounded.
    const float back = 0.02f * smooth01(-0.5f, 1.f, q) * smooth01(0.78f, 1.f, s) + 0.005f * groove * smooth01(0.9f, 1.f, s);
    const vec3 along = glm::normalize(b.foot(side, 0.9f, 0) - b.foot(side, 0.5f, 0));
    out -= along * back;
    return out;
}

}  // namespace cg
