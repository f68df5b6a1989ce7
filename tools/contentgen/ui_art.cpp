/*
 * Paints interface pictures from code alone: shapes are distance functions, and a Canvas fills
 * them or casts their shadows one over another, so the order of calls decides what stays visible.
 * Positions are in units of the picture's height, y running down from 0 to 1 and x from 0 to the
 * aspect ratio. Icons, flags and panels are painted at twice the wanted size and halved on return,
 * while backgrounds are painted at their final size. An icon name picks a shape and, separately, a
 * colour, and both lookups have a fallback, so an unknown name still yields a picture.
 */
#include "tools/contentgen/ui_art.hpp"

#include <cmath>
#include <map>

#include "tools/contentgen/canvas.hpp"
#include "tools/contentgen/noise.hpp"
#include "tools/contentgen/profile.hpp"

namespace cg {

namespace {

using namespace sdf;
using V = vec2;

const vec4 kPlum{0.42f, 0.16f, 0.42f, 1};
const vec4 kPink{0.95f, 0.42f, 0.62f, 1};
// glyphOn compares an icon's colour with this exact value to decide whether it needs a dark rim,
// so an icon given a slightly different white would lose its outline.
const vec4 kWhite{1, 1, 1, 1};
const vec4 kGold{0.98f, 0.76f, 0.22f, 1};

// Gives a fill function that blends from `top` at y0 to `bottom` at y1 and holds the end colours
// beyond them. The two must differ, since their difference is the divisor. The values are captured
// by copy because the function is used after this call has returned.
std::function<vec4(V)> vgrad(vec4 top, vec4 bottom, float y0 = 0, float y1 = 1) {
    return [=](V p) { return glm::mix(top, bottom, glm::clamp((p.y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// Letters as strokes, for the "NEW" badge.
Sdf letters(const std::string& s, V origin, float h, float w) {
    // A distance far outside everything, so the first stroke united with it comes through
    // unchanged and an empty string gives a shape that covers nothing.
    Sdf acc = [](V) { return 1e9f; };
    float x = origin.x;
    const float r = h * 0.09f;
    for (char c : s) {
        // Strokes exist for N, E and W only. Another character leaves this list empty and shows as
        // a blank, but x still moves on by its width.
        std::vector<std::pair<V, V>> st;
        const V a = {x, origin.y}, b = {x + w, origin.y + h};
        if (c == 'N') st = {{{a.x, b.y}, {a.x, a.y}}, {{a.x, a.y}, {b.x, b.y}}, {{b.x, b.y}, {b.x, a.y}}};
        if (c == 'E') st = {{{a.x, a.y}, {a.x, b.y}}, {{a.x, a.y}, {b.x, a.y}}, {{a.x, (a.y + b.y) / 2}, {b.x - w * 0.2f, (a.y + b.y) / 2}}, {{a.x, b.y}, {b.x, b.y}}};
        if (c == 'W') st = {{{a.x, a.y}, {a.x + w * 0.25f, b.y}}, {{a.x + w * 0.25f, b.y}, {a.x + w * 0.5f, a.y + h * 0.35f}},
                            {{a.x + w * 0.5f, a.y + h * 0.35f}, {a.x + w * 0.75f, b.y}}, {{a.x + w * 0.75f, b.y}, {b.x, a.y}}};
        for (auto& [p, q] : st) acc = unite(acc, segment(p, q, r));
        // The advance is the letter's width plus a gap of 35%. For the badge, w = 0.14 gives a
        // step of 0.189, so the letters start at x = 0.2, 0.389 and 0.578.
        x += w * 1.35f;
    }
    return acc;
}

// Looks up an icon's outline in a unit square, which suits the square canvas of drawIcon. The
// result is one shape that glyphOn fills with one colour, so inner detail such as a seam, a lens
// or a ribbon has to be cut out as a gap. A new icon needs a branch here, and an entry in
// iconColour unless plum will do.
Sdf glyph(const std::string& n) {
    if (n == "icon_dress") return unite(polygon({{0.40f, 0.14f}, {0.60f, 0.14f}, {0.58f, 0.44f}, {0.80f, 0.86f}, {0.20f, 0.86f}, {0.42f, 0.44f}}),
                                        unite(segment({0.42f, 0.14f}, {0.40f, 0.06f}, 0.015f), segment({0.58f, 0.14f}, {0.60f, 0.06f}, 0.015f)));
    if (n == "icon_top") return polygon({{0.36f, 0.18f}, {0.44f, 0.16f}, {0.5f, 0.22f}, {0.56f, 0.16f}, {0.64f, 0.18f}, {0.86f, 0.34f}, {0.76f, 0.46f},
                                         {0.68f, 0.40f}, {0.68f, 0.84f}, {0.32f, 0.84f}, {0.32f, 0.40f}, {0.24f, 0.46f}, {0.14f, 0.34f}});
    if (n == "icon_jacket") {   // an open blazer: long sleeves, a V with lapels, two buttons
        const Sdf body = polygon({{0.30f, 0.15f}, {0.42f, 0.12f}, {0.5f, 0.20f}, {0.58f, 0.12f}, {0.70f, 0.15f}, {0.84f, 0.28f}, {0.90f, 0.80f},
                                  {0.78f, 0.82f}, {0.72f, 0.44f}, {0.72f, 0.88f}, {0.28f, 0.88f}, {0.28f, 0.44f}, {0.22f, 0.82f}, {0.10f, 0.80f},
                                  {0.16f, 0.28f}});
        const Sdf opening = polygon({{0.43f, 0.10f}, {0.57f, 0.10f}, {0.5f, 0.54f}});
        const Sdf lapels = unite(segment({0.42f, 0.14f}, {0.40f, 0.30f}, 0.014f), segment({0.58f, 0.14f}, {0.60f, 0.30f}, 0.014f));
        const Sdf seams = unite(segment({0.40f, 0.30f}, {0.5f, 0.56f}, 0.014f), segment({0.60f, 0.30f}, {0.5f, 0.56f}, 0.014f));
        const Sdf buttons = unite(circle({0.5f, 0.66f}, 0.028f), circle({0.5f, 0.77f}, 0.028f));
        // Opening, lapels, seams and buttons are joined first and removed together, so whatever
        // lies behind the icon shows through as their lines.
        return subtract(body, unite(unite(opening, lapels), unite(seams, buttons)));
    }
    if (n == "icon_bottom") return polygon({{0.30f, 0.14f}, {0.70f, 0.14f}, {0.76f, 0.88f}, {0.56f, 0.88f}, {0.5f, 0.38f}, {0.44f, 0.88f}, {0.24f, 0.88f}});
    if (n == "icon_skirt") return unite(box({0.5f, 0.2f}, {0.2f, 0.05f}, 0.02f), polygon({{0.32f, 0.22f}, {0.68f, 0.22f}, {0.84f, 0.8f}, {0.16f, 0.8f}}));
    if (n == "icon_shoes") return unite(polygon({{0.14f, 0.62f}, {0.20f, 0.42f}, {0.30f, 0.40f}, {0.52f, 0.58f}, {0.80f, 0.62f}, {0.88f, 0.72f}, {0.86f, 0.78f},
                                                  {0.40f, 0.76f}, {0.26f, 0.56f}, {0.22f, 0.62f}}),
                                        segment({0.2f, 0.6f}, {0.2f, 0.84f}, 0.025f));
    if (n == "icon_hair") return subtract(unite(circle({0.5f, 0.4f}, 0.28f), box({0.5f, 0.66f}, {0.28f, 0.22f}, 0.08f)), ellipse({0.5f, 0.5f}, {0.17f, 0.22f}));
    if (n == "icon_bag") return unite(box({0.5f, 0.62f}, {0.3f, 0.22f}, 0.06f), ring({0.5f, 0.40f}, 0.16f, 0.05f));
    if (n == "icon_earrings") return unite(unite(ring({0.32f, 0.5f}, 0.12f, 0.045f), ring({0.68f, 0.5f}, 0.12f, 0.045f)),
                                           unite(circle({0.32f, 0.3f}, 0.05f), circle({0.68f, 0.3f}, 0.05f)));
    // The hole in the strap has half-size 0.14 by 0.17 and the buckle frame 0.13 by 0.16, which
    // leaves a gap of 0.01 around the buckle. Without it the two would merge into one blot.
    if (n == "icon_belt") return unite(subtract(box({0.5f, 0.5f}, {0.42f, 0.08f}, 0.03f), box({0.5f, 0.5f}, {0.14f, 0.17f})),
                                       unite(subtract(box({0.5f, 0.5f}, {0.13f, 0.16f}, 0.03f), box({0.5f, 0.5f}, {0.075f, 0.1f}, 0.01f)),
                                             segment({0.5f, 0.5f}, {0.66f, 0.5f}, 0.022f)));
    // The box keeps the ring's part below y = 0.2, its lower half. The chain's lowest point is at
    // 0.2 + 0.36 = 0.56, exactly where the pendant's tip starts, so moving one means moving the
    // other.
    if (n == "icon_necklace") return unite(intersect(ring({0.5f, 0.2f}, 0.36f, 0.04f), box({0.5f, 0.5f}, {0.5f, 0.3f})), polygon({{0.5f, 0.56f}, {0.6f, 0.68f}, {0.5f, 0.86f}, {0.4f, 0.68f}}));
    // The box cuts the crown's circle off at y = 0.66, the centre line of the brim, so the crown
    // runs from 0.38 down into the brim and does not bulge out below it.
    if (n == "icon_hat") return unite(ellipse({0.5f, 0.66f}, {0.42f, 0.1f}), intersect(circle({0.5f, 0.62f}, 0.24f), box({0.5f, 0.4f}, {0.3f, 0.26f})));
    if (n == "icon_glasses") return unite(unite(ring({0.3f, 0.52f}, 0.15f, 0.05f), ring({0.7f, 0.52f}, 0.15f, 0.05f)), segment({0.44f, 0.48f}, {0.56f, 0.48f}, 0.025f));
    if (n == "icon_makeup") return unite(box({0.5f, 0.7f}, {0.14f, 0.18f}, 0.02f), polygon({{0.38f, 0.5f}, {0.62f, 0.5f}, {0.62f, 0.26f}, {0.38f, 0.16f}}));
    // Two circles of radius 0.5 centred at y = 0.86 and 0.14 overlap in a lens from y = 0.36 to
    // 0.64, which is the eye's outline. The iris is a ring cut out of it.
    if (n == "icon_eyes") return subtract(intersect(circle({0.5f, 0.86f}, 0.5f), circle({0.5f, 0.14f}, 0.5f)), subtract(ring({0.5f, 0.5f}, 0.12f, 0.04f), circle({0.5f, 0.5f}, 0.0f)));
    if (n == "icon_skin") return polygon({{0.5f, 0.1f}, {0.74f, 0.5f}, {0.76f, 0.62f}, {0.7f, 0.78f}, {0.5f, 0.88f}, {0.3f, 0.78f}, {0.24f, 0.62f}, {0.26f, 0.5f}});
    if (n == "icon_camera") return subtract(unite(box({0.5f, 0.56f}, {0.36f, 0.24f}, 0.06f), box({0.5f, 0.3f}, {0.12f, 0.06f}, 0.02f)), ring({0.5f, 0.56f}, 0.13f, 0.05f));
    if (n == "icon_shutter") return unite(ring({0.5f, 0.5f}, 0.36f, 0.06f), circle({0.5f, 0.5f}, 0.26f));
    if (n == "icon_share") return unite(unite(unite(circle({0.72f, 0.26f}, 0.1f), circle({0.28f, 0.5f}, 0.1f)), circle({0.72f, 0.74f}, 0.1f)),
                                        unite(segment({0.28f, 0.5f}, {0.72f, 0.26f}, 0.03f), segment({0.28f, 0.5f}, {0.72f, 0.74f}, 0.03f)));
    if (n == "icon_close") return unite(segment({0.25f, 0.25f}, {0.75f, 0.75f}, 0.06f), segment({0.75f, 0.25f}, {0.25f, 0.75f}, 0.06f));
    if (n == "icon_back") return unite(segment({0.3f, 0.5f}, {0.78f, 0.5f}, 0.06f), polygon({{0.16f, 0.5f}, {0.44f, 0.24f}, {0.44f, 0.76f}}));
    // The box removes the ring's upper right quarter, and the arrowhead is set in that gap so that
    // the arc reads as a turning arrow.
    if (n == "icon_reset") return unite(subtract(ring({0.5f, 0.52f}, 0.28f, 0.08f), box({0.7f, 0.3f}, {0.2f, 0.2f})), polygon({{0.62f, 0.12f}, {0.84f, 0.28f}, {0.6f, 0.38f}}));
    if (n == "icon_gift") return subtract(unite(box({0.5f, 0.62f}, {0.32f, 0.24f}, 0.03f), unite(ellipse({0.4f, 0.28f}, {0.1f, 0.07f}), ellipse({0.6f, 0.28f}, {0.1f, 0.07f}))),
                                          unite(box({0.5f, 0.62f}, {0.035f, 0.3f}), box({0.5f, 0.48f}, {0.4f, 0.02f})));
    if (n == "icon_gallery") return subtract(box({0.5f, 0.5f}, {0.36f, 0.3f}, 0.05f), unite(polygon({{0.2f, 0.74f}, {0.4f, 0.46f}, {0.56f, 0.66f}, {0.66f, 0.56f}, {0.8f, 0.74f}}), circle({0.68f, 0.36f}, 0.06f)));
    if (n == "icon_flash") return polygon({{0.56f, 0.08f}, {0.26f, 0.56f}, {0.48f, 0.56f}, {0.42f, 0.92f}, {0.74f, 0.42f}, {0.52f, 0.42f}});
    if (n == "icon_switch_camera") return subtract(box({0.5f, 0.56f}, {0.36f, 0.26f}, 0.06f), unite(ring({0.5f, 0.56f}, 0.13f, 0.05f), polygon({{0.6f, 0.36f}, {0.72f, 0.46f}, {0.58f, 0.5f}})));
    // The curved meridians are large rings centred to the right and left of the globe and clipped
    // to it. With radius 0.5 they cross the middle at x = 0.86 - 0.5 = 0.36 and x = 0.14 + 0.5 =
    // 0.64.
    if (n == "icon_language") return unite(unite(ring({0.5f, 0.5f}, 0.34f, 0.05f), ring({0.5f, 0.5f}, 0.0f, 0.05f)),
                                           unite(unite(segment({0.18f, 0.5f}, {0.82f, 0.5f}, 0.025f), intersect(ring({0.5f, 0.5f}, 0.34f, 0.05f), circle({0.5f, 0.5f}, 1))),
                                                 unite(intersect(ring({0.86f, 0.5f}, 0.5f, 0.04f), circle({0.5f, 0.5f}, 0.34f)), intersect(ring({0.14f, 0.5f}, 0.5f, 0.04f), circle({0.5f, 0.5f}, 0.34f)))));
    if (n == "icon_play") return polygon({{0.34f, 0.2f}, {0.8f, 0.5f}, {0.34f, 0.8f}});
    if (n == "icon_star") return star({0.5f, 0.52f}, 0.4f);
    if (n == "icon_sparkle") return star({0.5f, 0.5f}, 0.42f, 4, 0.22f);
    if (n == "icon_heart") return heart({0.5f, 0.52f}, 0.36f);
    if (n == "icon_facebook") return subtract(box({0.5f, 0.5f}, {0.38f, 0.38f}, 0.08f), unite(segment({0.58f, 0.34f}, {0.58f, 0.9f}, 0.055f), unite(segment({0.44f, 0.52f}, {0.72f, 0.52f}, 0.04f), segment({0.58f, 0.34f}, {0.72f, 0.3f}, 0.05f))));
    if (n == "icon_twitter") return unite(ellipse({0.5f, 0.56f}, {0.26f, 0.18f}), unite(circle({0.66f, 0.38f}, 0.11f), polygon({{0.26f, 0.42f}, {0.4f, 0.56f}, {0.22f, 0.6f}})));
    if (n == "icon_instagram") return unite(subtract(box({0.5f, 0.5f}, {0.36f, 0.36f}, 0.1f), box({0.5f, 0.5f}, {0.29f, 0.29f}, 0.06f)), unite(ring({0.5f, 0.5f}, 0.14f, 0.06f), circle({0.7f, 0.3f}, 0.035f)));
    if (n == "icon_privacy") return polygon({{0.5f, 0.1f}, {0.82f, 0.22f}, {0.78f, 0.56f}, {0.5f, 0.9f}, {0.22f, 0.56f}, {0.18f, 0.22f}});
    if (n == "icon_rate") return subtract(circle({0.5f, 0.5f}, 0.4f), star({0.5f, 0.52f}, 0.26f));
    if (n == "icon_free_coins") return unite(unite(ellipse({0.5f, 0.72f}, {0.3f, 0.1f}), ellipse({0.5f, 0.58f}, {0.3f, 0.1f})), ellipse({0.5f, 0.44f}, {0.3f, 0.1f}));
    if (n == "icon_video") return subtract(box({0.5f, 0.5f}, {0.38f, 0.28f}, 0.07f), polygon({{0.42f, 0.34f}, {0.64f, 0.5f}, {0.42f, 0.66f}}));
    // The dot for a name with no branch above. A "takeoff_" name with an unknown ending gets it
    // too, on the round backing.
    return circle({0.5f, 0.5f}, 0.3f);
}

// The map is built once, on the first call, and names not in it are plum. It is keyed by the
// "icon_" name, so a take-off button must look up its icon's name and not its own to get the same
// colour.
vec4 iconColour(const std::string& n) {
    static const std::map<std::string, vec4> c = {
        {"icon_facebook", {0.23f, 0.35f, 0.6f, 1}}, {"icon_twitter", {0.11f, 0.63f, 0.95f, 1}},
        {"icon_instagram", {0.85f, 0.2f, 0.5f, 1}}, {"icon_star", kGold}, {"icon_rate", kGold}, {"icon_free_coins", kGold},
        {"icon_heart", {0.92f, 0.2f, 0.35f, 1}}, {"icon_sparkle", {1, 0.95f, 0.7f, 1}}, {"icon_skin", {0.9f, 0.7f, 0.55f, 1}},
        {"icon_makeup", {0.85f, 0.1f, 0.25f, 1}}, {"icon_close", kWhite}, {"icon_play", kWhite}, {"icon_shutter", kWhite}};
    auto it = c.find(n);
    return it == c.end() ? kPlum : it->second;
}

// `g` shrunk by `k` about the picture's centre.
Sdf shrunk(Sdf g, float k) {
    // The point is moved outwards before g is asked, which makes the shape smaller: with k = 0.76,
    // x = 0.88 asks g at 0.5 + 0.38 / 0.76 = 1.0. Multiplying the answer by k turns it back into a
    // distance in the picture's units; without that, rims and shadow blur would come out at the
    // wrong width. k must not be 0.
    return [g = std::move(g), k](V p) { return g(V(0.5f) + (p - V(0.5f)) / k) * k; };
}

// The round button behind the category icons (and the take-off buttons).
void roundBacking(Canvas& cv, V c, bool active) {
    // The radius stays below 0.5 to leave room for the shadow, which falls 0.02 lower. The caller
    // passes the centre because on a picture that is not square it lies at half the aspect ratio.
    const Sdf s = circle(c, 0.44f);
    cv.shadow(s, {0, 0.02f}, 0.05f, 0.3f);
    cv.fill(s, vgrad(active ? vec4(1, 0.6f, 0.75f, 1) : vec4(1, 1, 1, 1), active ? vec4(0.88f, 0.3f, 0.55f, 1) : vec4(0.93f, 0.88f, 0.94f, 1)));
    cv.fill(ring(c, 0.43f, 0.02f), active ? vec4(1, 1, 1, 0.8f) : vec4(0.85f, 0.7f, 0.85f, 1));
}

// An icon's glyph in its colour, with its soft shadow.
void glyphOn(Canvas& cv, const std::string& name, const Sdf& g) {
    const vec4 col = iconColour(name);
    cv.shadow(g, {0, 0.02f}, 0.04f, 0.25f);
    // A white glyph would vanish on a light ground, so a plum copy grown by 0.015 goes underneath.
    // It has to be filled before the glyph, which then covers all but the rim.
    if (col == kWhite) cv.fill(grow(g, 0.015f), kPlum);
    // The colour is 15% brighter at the top of the picture, unchanged at y = 0.5 and 15% darker at
    // the bottom. The blend follows the whole picture, so a small glyph shows only part of that
    // range.
    cv.fill(g, [col](V p) { return vec4(glm::mix(vec3(col) * 1.15f, vec3(col) * 0.85f, p.y), col.a); });
}

}  // namespace

Image drawIcon(const std::string& name, int size) {
    // Twice the size in each direction, so each return below must reduce by 2 to give the size
    // asked for. The coin and the badge need several colours, which a single glyph cannot carry,
    // and are painted here instead.
    Canvas cv(size * 2, size * 2);
    if (name == "coin") {
        cv.shadow(circle({0.5f, 0.5f}, 0.42f), {0.0f, 0.03f}, 0.05f, 0.35f);
        cv.fill(circle({0.5f, 0.5f}, 0.42f), vgrad({1, 0.88f, 0.4f, 1}, {0.85f, 0.55f, 0.1f, 1}));
        cv.fill(ring({0.5f, 0.5f}, 0.33f, 0.03f), vec4(0.8f, 0.5f, 0.08f, 1));
        cv.fill(star({0.5f, 0.52f}, 0.2f), vgrad({1, 0.95f, 0.7f, 1}, {0.95f, 0.7f, 0.2f, 1}));
        cv.fill(ellipse({0.36f, 0.3f}, {0.08f, 0.04f}), vec4(1, 1, 1, 0.6f));
        return cv.img.downsample(2);
    }
    if (name == "badge_new") {
        const Sdf burst = star({0.5f, 0.5f}, 0.48f, 14, 0.82f);
        cv.shadow(burst, {0, 0.025f}, 0.04f, 0.3f);
        cv.fill(burst, vgrad({1, 0.35f, 0.45f, 1}, {0.85f, 0.1f, 0.3f, 1}));
        cv.fill(letters("NEW", {0.2f, 0.4f}, 0.2f, 0.14f), kWhite);
        return cv.img.downsample(2);
    }
    // "takeoff_hat" …: the glyph of "icon_hat" on the category buttons' round
    // backing, at the size the category icons have on theirs (0.38 of 0.5).
    if (const std::string prefix = "takeoff_"; name.rfind(prefix, 0) == 0) {
        // Swapping the prefix lets the button share the icon's outline and colour, so a new
        // "icon_" branch in glyph gets its take-off button with no further code.
        const std::string icon = "icon_" + name.substr(prefix.size());
        roundBacking(cv, {0.5f, 0.5f}, false);
        glyphOn(cv, icon, shrunk(glyph(icon), 0.76f));
        return cv.img.downsample(2);
    }
    glyphOn(cv, name, glyph(name));
    return cv.img.downsample(2);
}

// Chooses a design by language code and paints it on a rounded field, ground first and emblems
// after. A code without a branch gets the same flag as "_en". Shapes that run to the edge go
// through inField, which cuts them to the rounded corners.
Image drawFlag(const std::string& code, int w, int h) {
    Canvas cv(w * 2, h * 2);
    const float a = cv.aspect();
    const Sdf field = box({a / 2, 0.5f}, {a / 2 - 0.02f, 0.48f}, 0.08f);
    auto inField = [&](Sdf s) { return intersect(field, s); };
    auto stripes = [&](std::vector<vec4> cols) {
        const float n = float(cols.size());
        // Equal bands from top to bottom, each 0.002 taller on both sides so that no seam opens
        // between neighbours. Three colours are centred at y = 1/6, 1/2 and 5/6. The bands are
        // wider than the flag and rely on inField to trim them.
        for (size_t i = 0; i < cols.size(); ++i) cv.fill(inField(box({a / 2, (i + 0.5f) / n}, {a, 0.5f / n + 0.002f})), cols[i]);
    };
    const vec4 red{0.82f, 0.12f, 0.17f, 1}, blue{0.05f, 0.22f, 0.55f, 1}, white{1, 1, 1, 1};
    cv.shadow(field, {0, 0.02f}, 0.04f, 0.3f);
    if (code == "_srb") stripes({red, blue, white});
    else if (code == "_rus") stripes({white, {0.0f, 0.22f, 0.65f, 1}, red});
    else if (code == "_pol") stripes({white, {0.86f, 0.08f, 0.24f, 1}});
    else if (code == "_jp") { cv.fill(field, white); cv.fill(circle({a / 2, 0.5f}, 0.3f), {0.74f, 0.0f, 0.18f, 1}); }
    else if (code == "_zh") {
        cv.fill(field, {0.87f, 0.16f, 0.06f, 1});
        const vec4 y{1, 0.87f, 0.0f, 1};
        cv.fill(star({0.3f, 0.3f}, 0.15f), y);
        // The small stars alternate between x = 0.55 and 0.60 while y goes 0.14, 0.26, 0.38, 0.50,
        // which makes a shallow zigzag, each turned 0.3 further than the one before.
        for (int i = 0; i < 4; ++i) cv.fill(star({0.55f + 0.05f * (i % 2 ? 1 : 0), 0.14f + 0.12f * i}, 0.05f, 5, 0.45f, 0.3f * i), y);
    } else if (code == "_gre") {
        const vec4 gb{0.05f, 0.37f, 0.69f, 1};
        std::vector<vec4> s;
        for (int i = 0; i < 9; ++i) s.push_back(i % 2 ? white : gb);
        stripes(s);
        // The square ends at y = 0.56, close to the lower edge of the fifth of nine stripes (5/9 =
        // 0.556), and the cross's arms are 0.11 wide, about one stripe. A change in the number of
        // stripes would need new numbers here.
        cv.fill(inField(box({0.28f, 0.28f}, {0.28f, 0.28f})), gb);
        cv.fill(inField(unite(box({0.28f, 0.28f}, {0.28f, 0.055f}), box({0.28f, 0.28f}, {0.055f, 0.28f}))), white);
    } else if (code == "_tur" || code == "_ar") {
        const vec4 bg = code == "_tur" ? vec4(0.89f, 0.04f, 0.09f, 1) : vec4(0.0f, 0.48f, 0.26f, 1);
        cv.fill(field, bg);
        // The cutting circle is smaller and set 0.07 to the right, so it reaches x = 0.82, past
        // the outer circle's 0.80, and opens the crescent on that side. On the left 0.12 remains,
        // from 0.30 to 0.42.
        cv.fill(subtract(circle({0.55f, 0.5f}, 0.25f), circle({0.62f, 0.5f}, 0.2f)), white);
        cv.fill(star({0.9f, 0.5f}, 0.11f, 5, 0.45f, kPi / 10 * 3), white);
    } else if (code == "_kor") {
        cv.fill(field, white);
        const vec2 c{a / 2, 0.5f};
        cv.fill(intersect(circle(c, 0.22f), box(c + vec2(0, -0.11f), {0.22f, 0.11f})), {0.8f, 0.05f, 0.18f, 1});
        cv.fill(intersect(circle(c, 0.22f), box(c + vec2(0, 0.11f), {0.22f, 0.11f})), {0.0f, 0.2f, 0.55f, 1});
        // The small circles have half the large one's radius and meet at its centre. Painted over
        // the straight halves, red on the left and blue on the right, they turn the dividing line
        // into an S, so they must come after the halves.
        cv.fill(circle(c + vec2(-0.11f, 0), 0.11f), {0.8f, 0.05f, 0.18f, 1});
        cv.fill(circle(c + vec2(0.11f, 0), 0.11f), {0.0f, 0.2f, 0.55f, 1});
        for (int i = 0; i < 4; ++i) {
            // The low bit of i picks left or right and i / 2 picks top or bottom: i = 0 is upper
            // left, 1 upper right, 2 lower left and 3 lower right.
            const vec2 at = c + vec2((i % 2 ? 1.f : -1.f) * 0.42f, (i / 2 ? 1.f : -1.f) * 0.3f);
            for (int k = 0; k < 3; ++k) cv.fill(box(at + vec2(0, (k - 1) * 0.05f), {0.08f, 0.015f}), {0.05f, 0.05f, 0.05f, 1});
        }
    } else {   // _en
        cv.fill(field, {0.0f, 0.14f, 0.49f, 1});
        // Four layers whose order matters: white diagonals, thinner red ones on them, then the
        // broad white cross, which covers the diagonals at the middle, and the red cross inside
        // it.
        cv.fill(inField(unite(segment({0, 0}, {a, 1}, 0.1f), segment({a, 0}, {0, 1}, 0.1f))), white);
        cv.fill(inField(unite(segment({0, 0}, {a, 1}, 0.035f), segment({a, 0}, {0, 1}, 0.035f))), red);
        cv.fill(inField(unite(box({a / 2, 0.5f}, {a, 0.16f}), box({a / 2, 0.5f}, {0.16f, 1}))), white);
        cv.fill(inField(unite(box({a / 2, 0.5f}, {a, 0.09f}), box({a / 2, 0.5f}, {0.09f, 1}))), red);
    }
    // Field minus a slightly smaller field leaves a band 0.015 wide just inside the edge.
    // Darkening it gives white grounds a visible border, and it comes last so that the emblems do
    // not cover it.
    cv.fill(subtract(field, grow(field, -0.015f)), vec4(0, 0, 0, 0.15f));
    return cv.img.downsample(2);
}

Image drawPanel(const std::string& n, int w, int h) {
    Canvas cv(w * 2, h * 2);
    const float a = cv.aspect();
    const V c{a / 2, 0.5f};
    // min(a, 1) is the shorter side in units of the height, so the margin is 4% of that side: 0.04
    // for a picture twice as wide as high, 0.02 for one twice as high as wide. The card's corner
    // radius scales the same way.
    const float m = 0.04f * std::min(a, 1.f);   // the shadow's margin, the same on all four sides
    const Sdf card = box(c, {a / 2 - m, 0.5f - m}, std::min(a, 1.f) * 0.12f);
    // These names share one white card and differ in border colour, header band and star.
    // "price_tag" belongs here, whereas "price_badge" is a pill further down.
    if (n == "tile_bg" || n == "tile_bg_selected" || n == "daily_card" || n == "daily_card_today" || n == "gift_card" ||
        n == "panel_bg" || n == "caption_box" || n == "price_tag") {
        const bool hot = n == "tile_bg_selected" || n == "daily_card_today";
        cv.shadow(card, {0, 0.015f}, 0.04f, 0.3f);
        cv.fill(card, vgrad({1, 1, 1, 1}, {0.97f, 0.93f, 0.96f, 1}));
        cv.fill(subtract(card, grow(card, -0.018f)), hot ? kPink : vec4(0.93f, 0.78f, 0.87f, 1));
        // The band's box runs from above the picture to y = 0.2, and clipping it to the card gives
        // it the rounded top corners. Its gradient ends at 0.2 as well, so the full colour change
        // fits into the band.
        if (n == "panel_bg" || n == "gift_card") cv.fill(intersect(card, box({a / 2, 0.08f}, {a, 0.12f})), vgrad(kPink, {0.8f, 0.3f, 0.55f, 1}, 0, 0.2f));
        if (hot) cv.fill(star({a - 0.14f, 0.14f}, 0.07f), kGold);
    } else if (n == "button_round" || n == "category_button" || n == "category_button_active") {
        roundBacking(cv, c, n == "category_button_active");
    } else if (n == "button_pill" || n == "buy_button") {
        // A corner radius equal to half the height makes the ends semicircles. The top and bottom
        // margin is twice that of the sides, which leaves room for the deeper shadow.
        const Sdf s = box(c, {a / 2 - m, 0.5f - m * 2}, 0.5f - m * 2);
        const vec4 top = n == "buy_button" ? vec4(0.45f, 0.85f, 0.35f, 1) : vec4(1, 0.55f, 0.72f, 1);
        const vec4 bot = n == "buy_button" ? vec4(0.2f, 0.6f, 0.2f, 1) : vec4(0.85f, 0.25f, 0.5f, 1);
        cv.shadow(s, {0, 0.03f}, 0.06f, 0.35f);
        cv.fill(s, vgrad(top, bot));
        // A faint white stripe from y = 0.10 to 0.40, clipped to the pill, serves as gloss and has
        // to go on after the colour.
        cv.fill(intersect(s, box({a / 2, 0.25f}, {a, 0.15f})), vec4(1, 1, 1, 0.2f));
    } else if (n == "money_pill" || n == "price_badge") {   // light backing that keeps a coin count readable on anything
        const Sdf s = box(c, {a / 2 - m, 0.5f - m * 2}, 0.5f - m * 2);
        cv.shadow(s, {0, 0.02f}, 0.05f, 0.25f);
        cv.fill(s, vec4(1, 1, 1, 0.9f));
        cv.fill(subtract(s, grow(s, -0.035f)), vec4(0.93f, 0.72f, 0.85f, 1));
    } else if (n == "category_bar" || n == "strip_bg" || n == "takeoff_tray") {
        cv.fill(card, vgrad({1, 1, 1, 0.75f}, {0.98f, 0.9f, 0.95f, 0.75f}));
    } else if (n == "message_strip") {
        cv.fill(box(c, {a / 2 - m, 0.5f - m * 2}, 0.5f - m * 2), vec4(0.15f, 0.08f, 0.18f, 0.8f));
    } else if (n == "photo_frame") {
        cv.shadow(box(c, {0.46f, 0.46f}, 0.02f), {0, 0.01f}, 0.03f, 0.35f);
        // The opening runs from y = 0.08 to 0.80 in a frame from 0.04 to 0.96, so the lower border
        // is the deep one and holds the hearts at 0.9. The opening and hearts are centred on x =
        // 0.5 and the frame on c, so they line up in a square picture.
        cv.fill(subtract(box(c, {0.46f, 0.46f}, 0.02f), box({0.5f, 0.44f}, {0.4f, 0.36f})), vgrad({1, 1, 1, 1}, {0.95f, 0.93f, 0.9f, 1}));
        for (int i = 0; i < 5; ++i) cv.fill(heart({0.3f + i * 0.1f, 0.9f}, 0.025f), kPink);
    } else if (n == "intro_bg" || n == "logo") {
        // The intro's bubbles and sparkles are objects of their own that drift.
        if (n == "intro_bg") cv.fill(box(c, {a, 1}), vgrad({0.98f, 0.8f, 0.88f, 1}, {0.72f, 0.55f, 0.85f, 1}));
        if (n == "intro_bg") return cv.img.downsample(2);   // the logo is a picture of its own
        const V lc{a / 2, 0.5f};
        // For the logo nothing has been painted before this, so the ring and the dress stand on an
        // empty canvas and can be laid over any ground.
        cv.fill(ring(lc, 0.36f, 0.04f), kGold);
        cv.fill(polygon({lc + V(-0.07f, -0.26f), lc + V(0.07f, -0.26f), lc + V(0.05f, -0.04f), lc + V(0.18f, 0.26f), lc + V(-0.18f, 0.26f), lc + V(-0.05f, -0.04f)}), kPlum);
    } else if (n == "bubble") {   // a soap bubble: clear inside, a bright rim, a highlight
        // The cube keeps the inside faint until close to the rim: opacity is 0.12 at the centre,
        // about 0.16 halfway out and 0.42 at the edge.
        cv.fill(circle(c, 0.46f), [c](V p) { const float d = glm::length(p - c) / 0.46f; return vec4(1, 1, 1, 0.12f + 0.3f * d * d * d); });
        cv.fill(ring(c, 0.45f, 0.02f), vec4(1, 1, 1, 0.7f));
        cv.fill(ellipse(c + V(-0.17f, -0.19f), {0.09f, 0.05f}), vec4(1, 1, 1, 0.75f));
    } else if (n == "flash" || n == "particle_soft") {
        // Opacity falls with the square of the distance left to the rim, 1 at the centre and 0.25
        // halfway, and reaches 0 at the rim so no edge shows. The max matters because squaring a
        // negative value just outside would make it visible again.
        cv.fill(circle(c, 0.5f), [c](V p) { const float d = glm::length(p - c) / 0.5f; return vec4(1, 1, 1, std::pow(std::max(0.f, 1 - d), 2.f)); });
    } else if (n == "shadow_blob") {
        cv.fill(ellipse(c, {a / 2, 0.5f}), [c, a](V p) {
            // Dividing by the half-sizes turns the ellipse into a unit circle, so the fade reaches
            // 0 along the whole rim whatever the picture's proportions.
            const vec2 q = (p - c) / vec2(a / 2, 0.5f);
            return vec4(0.1f, 0.05f, 0.1f, 0.55f * std::max(0.f, 1 - glm::dot(q, q)));
        });
    } else if (n == "mirror") {
        const Sdf oval = ellipse(c, {a / 2 - 0.03f, 0.47f});
        cv.fill(oval, kGold);
        // The added term is a slanting glint along x = 0.1 + 0.3y, strongest on that line and gone
        // 0.125 to either side. At mid-height it is centred on x = 0.25.
        cv.fill(grow(oval, -0.03f), [](V p) { return vec4(glm::mix(vec3(0.85f, 0.92f, 0.98f), vec3(0.62f, 0.72f, 0.85f), p.y) + vec3(0.15f * std::max(0.f, 1 - std::abs(p.x - p.y * 0.3f - 0.1f) * 8)), 1); });
    } else {
        // A plain translucent card for names that match nothing above.
        cv.fill(card, vec4(1, 1, 1, 0.9f));
    }
    return cv.img.downsample(2);
}

Image drawBackground(const std::string& name, int w, int h) {
    Canvas cv(w, h);
    const float a = cv.aspect();
    // Index into the three colour tables and choice of decoration. "Studio01" and unknown names
    // both give 0, so a new studio needs an entry in each table and a branch below.
    const int k = name == "Studio02" ? 1 : name == "Studio03" ? 2 : 0;
    const vec3 wallTop[] = {{0.98f, 0.86f, 0.9f}, {0.82f, 0.86f, 0.98f}, {0.96f, 0.9f, 0.8f}};
    const vec3 wallBot[] = {{0.93f, 0.72f, 0.8f}, {0.66f, 0.7f, 0.9f}, {0.86f, 0.76f, 0.62f}};
    const vec3 floorC[] = {{0.82f, 0.6f, 0.66f}, {0.55f, 0.56f, 0.72f}, {0.62f, 0.48f, 0.38f}};
    cv.fill(box({a / 2, 0.5f}, {a, 1}), [&](V p) {
        // A soft pool of light centred a little above the middle, 1 at its centre and fading
        // towards 0. It scales the colours between 0.82 and 1.12, and since light walls then pass
        // 1, the result is capped.
        const float spot = std::exp(-std::pow((p.x - a / 2) / 0.5f, 2.f) - std::pow((p.y - 0.45f) / 0.6f, 2.f));
        // Wall and floor meet at y = 0.72. Each has its own blend from 0 to 1, the floor darkening
        // by 20% towards the bottom. The skirting line at the end uses the same height and must
        // move with it.
        vec3 c = p.y < 0.72f ? glm::mix(wallTop[k], wallBot[k], p.y / 0.72f) : glm::mix(floorC[k], floorC[k] * 0.8f, (p.y - 0.72f) / 0.28f);
        return vec4(glm::min(c * (0.82f + 0.3f * spot), vec3(1)), 1);
    });
    if (k == 0) {   // panelled wall
        for (int i = 0; i < 7; ++i) {
            const float x = (i + 0.5f) * a / 7;
            // An outer box minus one 0.006 smaller leaves a thin frame. Panels are a/8 wide at a
            // spacing of a/7, so the gaps keep their proportion at any width.
            cv.fill(subtract(box({x, 0.38f}, {a / 16, 0.26f}, 0.01f), box({x, 0.38f}, {a / 16 - 0.006f, 0.254f}, 0.008f)), vec4(1, 1, 1, 0.35f));
        }
    } else if (k == 1) {   // tall windows
        for (int i = 0; i < 3; ++i) {
            const float x = (i + 0.5f) * a / 3;
            // The corner radius equals the half-width, which rounds the top and bottom into
            // arches. Windows keep their width while the spacing follows the picture, so they stay
            // apart only if a / 3 is more than 0.28.
            cv.fill(box({x, 0.34f}, {0.14f, 0.28f}, 0.14f), vec4(0.95f, 0.97f, 1, 0.55f));
            cv.fill(unite(box({x, 0.36f}, {0.004f, 0.27f}), box({x, 0.36f}, {0.14f, 0.004f})), vec4(0.6f, 0.62f, 0.8f, 0.8f));
        }
    } else {   // boutique shelves and lights
        for (int i = 0; i < 2; ++i) {
            const float x = i ? a - 0.28f : 0.28f;
            for (int s = 0; s < 3; ++s) cv.fill(box({x, 0.2f + s * 0.18f}, {0.2f, 0.008f}), vec4(0.55f, 0.4f, 0.28f, 0.9f));
            for (int s = 0; s < 3; ++s)
                for (int j = 0; j < 4; ++j) {
                    const float bx = x - 0.15f + j * 0.1f, by = 0.2f + s * 0.18f;
                    // The key differs for each box: i * 12 + s * 4 + j runs from 0 to 23, for
                    // example 12 + 8 + 3 = 23 for the last. Changing the number of shelves or
                    // boxes means changing these factors.
                    const vec3 col = glm::mix(vec3(0.9f, 0.5f, 0.6f), vec3(0.5f, 0.6f, 0.9f), hash01(i * 12 + s * 4 + j, 0, 3));
                    // Centred 0.04 above the shelf line with a half-height of 0.04, so the box's
                    // base rests on that line.
                    cv.fill(box({bx, by - 0.04f}, {0.035f, 0.04f}, 0.01f), vec4(col, 0.9f));
                }
        }
        for (int i = 0; i < 30; ++i) {
            // The second hash argument differs for x, y and radius, so the three do not move
            // together. Lights hang between y = 0.05 and 0.25 and are painted over the shelves.
            const V p{hash01(i, 7, 1) * a, 0.05f + 0.2f * hash01(i, 8, 1)};
            cv.fill(circle(p, 0.006f + 0.02f * hash01(i, 9, 1)), vec4(1, 0.95f, 0.8f, 0.25f));
        }
    }
    cv.fill(box({a / 2, 0.72f}, {a, 0.003f}), vec4(1, 1, 1, 0.35f));   // skirting line
    // The canvas already has the requested size, so there is no reduction here, unlike in the
    // other drawing functions.
    return cv.img;
}

}  // namespace cg
