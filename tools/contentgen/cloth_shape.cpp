/*
 * Computes how far cloth stands from the vertical axis at a given angle and height. clothPoint
 * joins a direction from clothDirection with a distance from clothRadius, which takes the body's
 * own distance, eases it outwards, lets it hang from above, and then applies flare and pleats.
 * Nothing is stored between calls, so points can be sampled in any order.
 */
#include "tools/contentgen/cloth_shape.hpp"

#include <algorithm>
#include <cmath>

namespace cg {

float necklineY(const std::string& neck, float th, bool tank) {
    const float front = std::max(0.f, std::sin(th));
    const float fromFront = std::abs(std::remainder(th - kPi / 2, 2 * kPi));
    if (tank) return 1.372f + 0.01f * (1 - front);
    if (neck == "turtle") return 1.525f;
    if (neck == "strapless") return 1.335f;
    if (neck == "offshoulder") return 1.355f;
    if (neck == "strap") return 1.365f + 0.015f * (1 - front);
    // The V is lowest in front, 1.472 - 0.16 = 1.312, and rises in a straight line to 1.472 at
    // 0.55 rad either side.
    if (neck == "v" || neck == "lapel") return 1.472f - 0.16f * std::max(0.f, 1 - fromFront / 0.55f);
    if (neck == "scoop") return 1.472f - 0.095f * smooth01(1.1f, 0.2f, fromFront);
    return 1.472f;   // crew, collar
}

float bodiceTop(const BodiceSpec& s, float th) { return s.fromWaist ? s.waist : necklineY(s.neck, th, s.tank); }

namespace {

bool belowHips(const BodiceSpec& s, float y) { return s.skirt && y < kHipY; }

// Support distance of both legs' rings along d: the hull a skirt hangs on.
float legHull(const Body& b, float y, vec2 d) {
    float r = 0;
    for (int side : {1, -1}) {
        const Limb& l = b.leg(side);
        const vec3 c = b.limbCentre(l, y);
        const vec2 rr = l.radius(glm::clamp(y, l.yBottom, l.yTop));
        // An ellipse reaches furthest along d by its centre's share plus the length of its radii
        // scaled by d.
        r = std::max(r, glm::dot(vec2(c.x, c.z), d) + glm::length(rr * d));
    }
    return r;
}

float torsoRadius(const Body& b, float th, float y) {
    const vec3 p = b.torso(std::max(y, b.torsoBottom() + 0.06f), th);
    return glm::length(vec2(p.x, p.z));
}

// The body's outline rounded outwards by a disc of radius g.
float easedRadius(const Body& b, const BodiceSpec& s, float th, float y, float g) {
    constexpr int kSteps = 3;
    float r = 0;
    for (int k = -kSteps; k <= kSteps; ++k) {
        const float f = float(k) / kSteps;
        // The disc's rim: the full g at the same height, none at g above or below, and about 0.94
        // g a third of the way.
        r = std::max(r, bodyRadius(b, s, th, y + g * f) + g * std::sqrt(1 - f * f));
    }
    return r;
}

}  // namespace

vec2 clothDirection(const Body& b, const BodiceSpec& s, float th, float y) {
    // The torso point gives the direction because its section need not be round, so th is not the
    // actual bearing.
    const vec3 p = b.torso(belowHips(s, y) ? kHipY : std::max(y, b.torsoBottom() + 0.06f), th);
    const vec2 d(p.x, p.z);
    return glm::length(d) > 1e-6f ? glm::normalize(d) : vec2(std::cos(th), std::sin(th));
}

float bodyRadius(const Body& b, const BodiceSpec& s, float th, float y) {
    if (!belowHips(s, y)) return torsoRadius(b, th, y);
    float r = legHull(b, y, clothDirection(b, s, th, y));
    // Near the top of the legs the torso still counts, so the skirt clears whichever reaches
    // further.
    if (y > b.torsoBottom() + 0.02f) r = std::max(r, torsoRadius(b, th, y));
    return r;
}

float clothRadius(const Body& b, const BodiceSpec& s, float th, float y) {
    const float top = bodiceTop(s, th);
    // Hung from every height between the top edge and y.
    constexpr float kStep = 0.012f;
    float r = easedRadius(b, s, th, y, s.grow);
    // Each higher point holds the cloth out, less as it falls: with drape 0.55, a radius of 0.14
    // found 0.1 m above allows no less than 0.085 here.
    for (float yy = y + kStep; yy < top + 0.5f * kStep; yy += kStep)
        r = std::max(r, easedRadius(b, s, th, std::min(yy, top), s.grow) - s.drape * (std::min(yy, top) - y));
    if (s.skirt && y < s.flareFrom) {
        BodiceSpec plain = s;
        plain.flare = 0;
        plain.pleats = false;
        // Evaluated at flareFrom itself, where the test above fails, so the recursion ends after
        // one level; pleats are off so they are not applied twice.
        const float base = clothRadius(b, plain, th, s.flareFrom);
        const float t = (s.flareFrom - y) / 0.45f;
        // With flare 0.3, a base of 0.2 becomes 0.26 at 0.45 m down; the maximum keeps the cloth
        // outside the legs.
        r = std::max(r, base * (1 + s.flare * std::pow(t, 0.9f)));
    }
    // 28 is whole, so the wave closes after a full turn.
    if (s.pleats && y < kHipY) r *= 1 + 0.025f * std::sin(th * 28) * smooth01(kHipY, kHipY - 0.12f, y);
    return r;
}

vec3 clothPoint(const Body& b, const BodiceSpec& s, float th, float y, float extra) {
    const vec2 d = clothDirection(b, s, th, y) * (clothRadius(b, s, th, y) + extra);
    return {d.x, y, d.y};
}

}  // namespace cg
