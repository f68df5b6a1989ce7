// Glasses fitted to the face: rims just in front of the eyes and clear of
// the cheeks and brows, a bridge on the nose, arms along the sides of the
// head (under the hair) to the tops of the ears.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/head_fit.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

constexpr int kRim = 30;

// The rim's outline round the eye's centre: (x, y) offsets in metres.
vec2 rimOffset(const std::string& style, int side, float a) {
    float x = std::cos(a), y = std::sin(a);
    float rx = 0.022f, ry = 0.019f;
    if (style == "square") {
        x = std::copysign(std::pow(std::abs(x), 0.4f), x);
        y = std::copysign(std::pow(std::abs(y), 0.4f), y);
        ry = 0.016f;
    } else if (style == "cateye") {
        // A flatter top rising to a point at the outer upper corner.
        ry = 0.0155f;
        rx = 0.023f;
        if (y > 0) y *= 0.8f;
        const float d = std::remainder(a - (side > 0 ? 0.55f : kPi - 0.55f), 2 * kPi);
        const float wing = std::exp(-d * d / 0.09f);
        return {x * rx + side * 0.007f * wing, y * ry + 0.011f * wing};
    } else if (style == "aviator") {
        ry = 0.021f;
        if (y < 0) x *= 1 - 0.25f * -y;
    }
    return {x * rx, y * ry};
}

struct Lens {
    std::vector<vec3> rim;
    vec3 centre;
};

Lens fitLens(const Body& b, const HeadFit& head, const std::string& style, int side) {
    Lens l;
    const vec3 eye = b.eyeCentre(side);
    const vec3 at(eye.x + side * 0.004f, eye.y, 0);
    // In front of the eye, and never into the face under the rim.
    const float plane = eye.z + b.eyeRadius() + 0.006f;
    for (int i = 0; i < kRim; ++i) {
        const vec2 o = rimOffset(style, side, i / float(kRim) * 2 * kPi);
        const float x = at.x + o.x, y = at.y + o.y;
        const float wrap = -0.1f * (x - at.x) * (x - at.x) / 0.022f;   // the frame curves round the face
        const float z = std::max(plane + wrap, head.faceZ(x, y) + 0.004f);
        l.rim.push_back({x, y, z});
    }
    l.centre = vec3(at.x, at.y, plane + 0.001f);
    return l;
}

void addLensGlass(Mesh& m, const Lens& l) {
    Mesh lens;
    Surface s;
    s.nu = kRim;
    s.nv = 2;
    s.slot = 1;
    addSurface(lens, s, [&](float u, float v) {
        return glm::mix(l.centre, l.rim[size_t(std::lround(u * kRim)) % kRim], v);
    });
    lens.makeDoubleSided(0.0005f);
    m.append(lens);
}

// From the rim's outer edge back along the head to the top of the ear, then
// down behind it.
void addArm(Mesh& m, const Body& b, const HeadFit& head, const Lens& l, int side) {
    vec3 hinge = l.rim[0];
    for (const vec3& p : l.rim)
        if (side * p.x > side * hinge.x) hinge = p;
    hinge.y += 0.003f;
    const vec3 lobe = b.earLobe(side);
    const float earTop = lobe.y + 0.048f;
    const float th0 = head.azimuth(hinge);
    const float th1 = th0 + std::remainder(head.azimuth(lobe) - th0, 2 * kPi);   // the short way round
    std::vector<vec3> pts = {hinge};
    for (int k = 1; k <= 5; ++k) {
        const float t = k / 5.f;
        pts.push_back(head.at(glm::mix(th0, th1, t), glm::mix(hinge.y, earTop, t), 0.0035f));
    }
    const float behind = side > 0 ? th1 - 0.25f : th1 + 0.25f;
    pts.push_back(head.at(behind, earTop - 0.018f, 0.003f));
    addTube(m, smoothPath(pts, 18), [](float) { return 0.0015f; }, {0, 0}, 6);
}

}  // namespace

GarmentGeometry buildGlasses(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "round");
    const bool dark = style == "cateye" || style == "aviator";
    const HeadFit head(b);
    vec3 inner[2];
    for (int side : {1, -1}) {
        const Lens l = fitLens(b, head, style, side);
        const float frame = style == "cateye" ? 0.0024f : 0.0018f;
        addTube(g.main, l.rim, [frame](float) { return frame; }, {0, 0}, 6, true, false);
        // Clear glasses show only the frame; sunglasses get dark lenses.
        if (dark) addLensGlass(g.main, l);
        addArm(g.main, b, head, l, side);
        vec3 in = l.rim[0];
        for (const vec3& p : l.rim)
            if (side * p.x < side * in.x && p.y > l.centre.y - 0.004f) in = p;
        inner[side > 0 ? 0 : 1] = in;
    }
    // The bridge rests on the nose.
    const float y = 0.5f * (inner[0].y + inner[1].y) + 0.003f;
    std::vector<vec3> bridge;
    for (int i = 0; i <= 8; ++i) {
        vec3 p = glm::mix(inner[1], inner[0], i / 8.f);
        p.y = glm::mix(p.y, y, std::sin(kPi * i / 8.f));
        p.z = std::max(p.z, head.faceZ(p.x, p.y) + 0.0035f);
        bridge.push_back(p);
    }
    addTube(g.main, smoothPath(bridge, 12), [](float) { return 0.0016f; }, {0, 0}, 6);
    g.detailColour = dark ? vec4(0.08f, 0.08f, 0.1f, 1) : vec4(0.85f, 0.9f, 0.95f, 1);
    g.gloss = 0.8f;
    return g;
}

}  // namespace cg
