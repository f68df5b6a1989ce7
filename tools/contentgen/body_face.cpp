// The head's mesh: the skin on a grid dense at the face, the eyes with
// their lids and lashes, the brows, the ears and the line of the mouth.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/body_build.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

// Grid spacing of the head: columns bunch up at the face (u = 0.5), rows
// between the chin and the brows, where the features are.
float headAngle(float u) { return -kPi / 2 + 2 * kPi * (u - 0.55f * std::sin(2 * kPi * (u - 0.5f)) / (2 * kPi)); }
float headRow(float v) {
    static const float keys[][2] = {{0.f, 0.f}, {0.28f, 0.27f}, {0.84f, 0.63f}, {1.f, 1.f}};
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
        s.nu = 10;
        s.nv = 3;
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
    addTube(m, lash, [](float t) { return 0.0006f + 0.0007f * t; }, {2, tag}, 4, false, true, vec2(1, 0.7f));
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

}  // namespace

void addFace(Mesh& m, const Body& b) {
    const int glava = bodyPartIndex("Glava");
    Surface s;
    s.nu = 40;
    s.nv = 30;
    s.tag = [glava](float, float) { return glava; };
    const size_t first = m.pos.size();
    addSurface(m, s, [&](float u, float v) { return b.head(headAngle(u), headRow(v)); });
    evenFaceLight(m, first, b.headCentre());
    for (int side : {1, -1}) {
        // Ears.
        addEllipsoid(m, {side * 0.077f, 1.628f, -0.006f}, {0.009f, 0.027f, 0.017f}, {0, glava}, 8, 6,
                     glm::mat3(glm::rotate(glm::mat4(1), side * 0.25f, vec3(0, 1, 0))));
        // Eyes: slot 4, iris looking forward.
        const vec3 e = b.eyeCentre(side);
        addEllipsoid(m, e, vec3(b.eyeRadius()), {4, glava}, 12, 8);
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
        addTube(m, smoothPath(brow, 11), [](float t) { return 0.0027f * (1.15f - 0.6f * t); }, {1, glava}, 4,
                false, true, vec2(0.4f, 1.f));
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
                if (d < best) { best = d; q.z = h.z - 0.0002f; }
            }
    }
    addTube(m, smoothPath(mouth, 11), [](float t) { return 0.0009f + 0.0006f * std::sin(kPi * t); }, {3, glava}, 4);
}

}  // namespace cg
