// Hair styles built from locks: flattened, tapered tubes that start on the
// scalp, lie along it and then hang, pushed out by the neck and shoulders.
// Every style runs behind the ears, so earrings always show; a thin scalp
// layer under the locks keeps the skin from showing between them.
#include <cmath>
#include <string>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/hair_lock.hpp"
#include "tools/contentgen/hair_style.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

// Long hair: the back and the sides hang from the crown; a few locks swing
// forward over the shoulders; the front sweeps back behind the ears.
void buildLong(HairBuilder& h, const HairParams& p) {
    const bool wavy = p.style == "wavy";
    Hang hang;
    hang.endY = p.length;
    hang.flare = 0.22f * p.volume;
    hang.wave = wavy ? 0.016f : 0.f;
    hang.rows = wavy ? 13 : 7;
    hang.sides = wavy ? 4 : 5;
    const float w = 0.031f * p.volume;
    h.setLift(0.009f * p.volume);
    h.addCrownLocks(9, -kPi + 0.62f, -0.62f, 0.004f, hang, w);
    hang.flare *= 1.25f;
    h.addCrownLocks(8, -kPi + 0.78f, -0.78f, 0.013f, hang, w * 0.9f);
    for (int side : {1, -1}) {
        Hang front = hang;
        front.toAzimuth = 0.5f;
        h.addTuckedLock(side, 1.25f, 0.006f, front, w * 0.85f);
        front.toAzimuth = 0.36f;
        h.addTuckedLock(side, 0.75f, 0.011f, front, w);
        h.addSideLock(side, -0.15f, 0.008f, hang, w);
    }
    if (p.fringe) h.addFringe(4, 1.688f, w * 0.75f);
    h.addScalp({1.705f, 1.668f, 1.60f});
}

// A bob to the chin with its ends turned under, behind the ears.
void buildBob(HairBuilder& h, const HairParams& p) {
    Hang hang;
    hang.endY = p.length;
    hang.flare = 0.34f * p.volume;
    hang.curlIn = 0.025f;
    hang.rows = 7;   // a short drop: fewer rows still turn the ends under
    const float w = 0.025f * p.volume;
    h.setLift(0.011f * p.volume);
    h.addCrownLocks(9, -kPi + 0.6f, -0.6f, 0.002f, hang, w);
    hang.flare *= 1.2f;
    h.addCrownLocks(8, -kPi + 0.75f, -0.75f, 0.008f, hang, w * 0.9f);
    for (int side : {1, -1}) {
        h.addTuckedLock(side, 1.05f, 0.006f, hang, w);
        h.addSideLock(side, -0.15f, 0.004f, hang, w);
    }
    if (p.fringe) h.addFringe(5, 1.684f, w * 0.75f);
    h.addScalp({1.705f, 1.668f, 1.60f});
}

// Hair drawn back to a tie high on the crown, the tail lifting above the
// head and falling to her right, so it shows from the front.
void buildPonytail(HairBuilder& h, const HairParams& p) {
    const vec3 tie = h.scalpPoint(-kPi / 2, 1.715f, 0.006f);
    h.addPulledBack(18, tie, 0.018f);
    const float z = h.body().headCentre().z;
    for (int i = 0; i < 9; ++i) {
        const float f = i / 8.f - 0.5f;
        const float g = h.jitter(i + 20);
        const float end = p.length + 0.06f * h.jitter(i);
        // Up out of the tie, over to her right and down her back, full in the
        // middle and thinning to the ends.
        std::vector<vec3> pts = {tie + vec3(0.012f * f, 0.004f, -0.004f), tie + vec3(-0.01f + 0.03f * f, 0.045f, -0.03f),
                                 vec3(-0.04f + 0.045f * f, 1.745f, z - 0.15f + 0.015f * g),
                                 vec3(-0.07f + 0.05f * f, 1.58f, z - 0.15f + 0.02f * g),
                                 vec3(-0.08f + 0.03f * f, end, z - 0.12f + 0.01f * g)};
        h.addLockPath(smoothPath(pts, 13), 0.02f * p.volume, 0.006f, 0.55f);
    }
    h.addTie(tie + vec3(0, 0.004f, -0.006f), glm::normalize(vec3(0, 0.6f, -0.8f)), 0.016f);
    h.addScalp({1.705f, 1.668f, 1.60f});
}

// Drawn back to a bun on the crown, or low at the nape for the chignon.
void buildBun(HairBuilder& h, const HairParams& p) {
    const vec3 at = p.low ? h.scalpPoint(-kPi / 2, 1.59f, 0.034f) : h.scalpPoint(-kPi / 2, 1.728f, 0.034f);
    const vec3 root = p.low ? h.scalpPoint(-kPi / 2, 1.60f, 0.006f) : h.scalpPoint(-kPi / 2, 1.735f, 0.006f);
    h.addPulledBack(18, root, 0.018f);
    h.addBun(at, vec3(0.046f, 0.040f, 0.044f) * p.volume * (p.low ? 1.1f : 1.f));
    h.addScalp({1.705f, 1.668f, 1.60f});
}

// Short, layered locks from the crown with a fringe swept to one side.
void buildPixie(HairBuilder& h, const HairParams& p) {
    h.addShortLocks(14, 0.f, 0.010f * p.volume);
    h.addShortLocks(12, 0.006f, 0.009f * p.volume);
    if (p.fringe) h.addSweptFringe(4);
    h.addScalp({1.70f, 1.668f, 1.585f});
}

// A side braid: drawn back to her left nape, the braid over her shoulder.
void buildBraid(HairBuilder& h, const HairParams& p) {
    const vec3 root = h.scalpPoint(-0.95f, 1.585f, 0.008f);
    h.addPulledBack(18, root, 0.018f);
    h.addBraid(root, p.length, 0.019f * p.volume);
    h.addScalp({1.705f, 1.668f, 1.59f});
}

}  // namespace

GarmentGeometry buildHair(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    HairParams p;
    p.style = shape.value("style", "long");
    p.length = shape.value("length", 1.2f);
    p.volume = shape.value("volume", 1.f);
    p.fringe = shape.value("fringe", false);
    p.low = shape.value("low", false);
    HairBuilder h(b, g.main);
    if (p.style == "long" || p.style == "wavy") buildLong(h, p);
    else if (p.style == "bob") buildBob(h, p);
    else if (p.style == "ponytail") buildPonytail(h, p);
    else if (p.style == "bun") buildBun(h, p);
    else if (p.style == "pixie") buildPixie(h, p);
    else if (p.style == "braid") buildBraid(h, p);
    else h.addAfro(p.volume);
    g.gloss = 0.3f;
    g.detailColour = vec4(0.15f, 0.1f, 0.1f, 1);
    // Warm brunette: the hair she wears when the worn-items list names none.
    g.fabricColour = vec4(0.36f, 0.22f, 0.13f, 1);
    return g;
}

}  // namespace cg
