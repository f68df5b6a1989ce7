// Earrings, necklaces, belts and hats, and the builder of any model by kind.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/head_fit.hpp"
#include "tools/contentgen/models.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

// Angles are in radians: rotX turns +y towards +z, and rotZ turns +x towards +y.
glm::mat3 rotX(float a) { return glm::mat3(glm::rotate(glm::mat4(1), a, vec3(1, 0, 0))); }
glm::mat3 rotZ(float a) { return glm::mat3(glm::rotate(glm::mat4(1), a, vec3(0, 0, 1))); }

// Hats are drawn round a head of radius 0.101 centred at (0, 1.635, 0.005)
// with room for hair: this fits them to the body's own head, an oval wider
// front to back, and settles them `lower` onto it.
glm::mat4 hatFit(const Body& b, float lower) {
    const HeadFit head(b);
    const vec3 c = head.centre(), r = head.radii();
    const vec3 drawn(0, 1.635f, 0.005f);
    const float room = 0.017f;
    const vec3 scale((r.x + room) / 0.101f, 1, (r.z + room) / 0.101f);
    // Read from right to left: the drawn head centre moves to the origin, the hat is scaled there,
    // then it moves to the real head centre less `lower`. Scaling anywhere else would also shift
    // the hat. Height keeps its scale of 1, and a head radius of 0.084 gives (0.084 + 0.017) /
    // 0.101 = 1, the size as drawn.
    return glm::translate(glm::mat4(1), c + vec3(0, -lower, 0)) * glm::scale(glm::mat4(1), scale) *
           glm::translate(glm::mat4(1), -drawn);
}

}  // namespace

GarmentGeometry buildEarrings(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    g.pair = true;
    const std::string style = shape.value("style", "stud");
    const float size = shape.value("size", 0.01f);
    for (int side : {1, -1}) {
        Mesh& m = side > 0 ? g.left : g.right;
        // The side is 1 for +x and -1 for -x, so this shift moves the earring outward from either
        // lobe.
        const vec3 lobe = b.earLobe(side) + vec3(side * 0.004f, 0, 0);
        if (style == "stud") {
            addEllipsoid(m, lobe, vec3(size), {0, 0}, 12, 8);
        } else if (style == "hoop") {
            std::vector<vec3> ring;
            for (int i = 0; i < 32; ++i) {
                const float a = i / 32.f * 2 * kPi;
                // The circle's centre lies `size` below the lobe, so the point at a = 0 is the
                // lobe itself and the lowest point hangs 2 * size under it.
                ring.push_back(lobe + vec3(0, -size + size * std::cos(a), size * std::sin(a)));
            }
            addTube(m, ring, [](float) { return 0.0016f; }, {0, 0}, 6, true, false);
        } else if (style == "drop" || style == "pearl") {
            addTube(m, {lobe, lobe + vec3(0, -size * 0.5f, 0)}, [](float) { return 0.0008f; }, {0, 0}, 6, false, false);
            const float r = style == "pearl" ? size * 0.35f : size * 0.25f;
            // The centre sits r below the end of the wire. For a drop of size 0.02, r is 0.005,
            // the centre is 0.015 below the lobe and the half height 0.008, so the top at 0.007
            // overlaps the wire, which ends at 0.010.
            addEllipsoid(m, lobe + vec3(0, -size * 0.5f - r, 0), vec3(r * 0.8f, r * (style == "pearl" ? 0.9f : 1.6f), r * 0.8f), {0, 0}, 12, 9);
        } else {   // tassel
            addEllipsoid(m, lobe + vec3(0, -0.004f, 0), vec3(0.003f), {1, 0}, 8, 6);
            // Profile pairs are radius and height above the tassel's lower end. The last height,
            // size - 0.004, is the centre of the bead above, which hides the join.
            addLathe(m, lobe + vec3(0, -size, 0), {{0.001f, 0}, {0.007f, 0.002f}, {0.006f, size * 0.6f}, {0.002f, size - 0.005f}, {0, size - 0.004f}},
                     {0, 0}, 16, 3);
        }
    }
    g.detailColour = vec4(0.85f, 0.72f, 0.35f, 1);
    g.gloss = 0.7f;
    return g;
}

// A point of a necklace at azimuth th and height y: on the neck above the
// necklines, over the clothes of any top below them, and hanging straight
// where the chest falls away under it (as a chain does over the bust).
static vec3 necklacePoint(const Body& b, float th, float y, float top, float onSkin) {
    // Over the loosest top's ease (a jacket's) below the necklines.
    auto grow = [onSkin](float yy) { return onSkin + 0.025f * smooth01(1.49f, 1.462f, yy); };
    // The point on the surface at this height gives the direction and the least reach; the samples
    // below can only push it further out.
    const vec3 p = torsoOut(b, y, th, grow(y));
    float reach = glm::length(vec2(p.x, p.z));
    const vec2 dir = glm::normalize(vec2(p.x, p.z));
    // The hull of the chest above and beside the point, as seen along its direction.
    for (int k = 0; k <= 8; ++k)
        for (int a = -4; a <= 4; ++a) {
            // Samples nine heights from y up to the top of the necklace and nine azimuths within
            // 0.4 radians either side. If the surface here reaches 0.09 but a sample higher up
            // projects to 0.12, the chain hangs at 0.12 instead of following the chest inward.
            const float yy = glm::mix(y, top, k / 8.f);
            const vec3 q = torsoOut(b, yy, th + a * 0.1f, grow(yy));
            reach = std::max(reach, glm::dot(vec2(q.x, q.z), dir));
        }
    return vec3(dir.x * reach, y, dir.y * reach);
}

GarmentGeometry buildNecklace(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "chain");
    const float drop = shape.value("drop", 0.1f);
    // Round the base of the neck, above a crew neck at the back and sides.
    const float top = style == "choker" ? 1.515f : 1.497f;
    const float onSkin = style == "choker" ? 0.003f : 0.004f;
    std::vector<vec3> loop;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const float th = i / float(n) * 2 * kPi;
        // Azimuth pi / 2 is the front. The back half has a negative sine, which is clamped to 0
        // both to keep the chain at `top` there and because pow needs a base that is not negative.
        const float front = std::max(0.f, std::sin(th));
        // The power keeps the sides high and gathers the fall at the front. With a drop of 0.1 the
        // front reaches 1.397, while 30 degrees round from the side, where the sine is 0.5, it is
        // still at about 1.479.
        float y = style == "choker" ? top : top - drop * std::pow(front, 2.5f);
        // Replaces the curve above, so a collar ignores `drop`: it runs from 1.457 at the back to
        // 1.427 at the front.
        if (style == "collar") y = top - 0.04f - 0.03f * front;
        loop.push_back(necklacePoint(b, th, y, top, onSkin));
    }
    if (style == "pearls" || style == "beads") {
        const float r = style == "pearls" ? 0.0055f : 0.007f;
        const auto path = smoothPath(loop, style == "pearls" ? 64 : 46, true);
        for (const auto& p : path) addEllipsoid(g.main, p, vec3(r), {0, 0}, 6, 3);
    } else {
        const float r = style == "choker" ? 0.007f : style == "collar" ? 0.011f : 0.0024f;
        const vec2 sq = style == "choker" || style == "collar" ? vec2(0.3f, 1.f) : vec2(1.f);
        addTube(g.main, smoothPath(loop, 56, true), [r](float) { return r; }, {0, 0}, 6, true, false, sq);
    }
    if (style == "pendant" || style == "chain") {
        // The offset hangs the piece from the lowest point of the chain. A pendant is 0.015 in
        // half height, so its top edge ends 0.001 below the chain's centre line, inside the tube's
        // radius of 0.0024.
        const float y = top - drop - (style == "pendant" ? 0.016f : 0.006f);
        const vec3 p = necklacePoint(b, kPi / 2, y, top, onSkin) + vec3(0, 0, 0.004f);
        addEllipsoid(g.main, p, style == "pendant" ? vec3(0.010f, 0.015f, 0.004f) : vec3(0.0045f), {1, 0}, 12, 8);
    }
    g.detailColour = vec4(0.9f, 0.9f, 0.95f, 1);
    g.gloss = 0.7f;
    return g;
}

// A band round the waist (or lower, on the hips) over the clothes, with a
// buckle at the front in the detail slot.
GarmentGeometry buildBelt(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const float y = shape.value("height", 1.06f);
    const float width = shape.value("width", 0.026f);
    const float grow = shape.value("grow", 0.03f);
    std::vector<vec3> loop;
    const int n = 72;
    for (int i = 0; i < n; ++i) loop.push_back(torsoOut(b, y, i / float(n) * 2 * kPi, grow));
    // The radius is half the width and the section is flattened to 0.22 of it, so the default
    // 0.026 gives a band 0.013 in half height and about 0.003 in half thickness.
    addTube(g.main, smoothPath(loop, 48, true), [width](float) { return width * 0.5f; }, {0, 0}, 6, true, false,
            vec2(0.22f, 1.f));
    // Set 0.004 further out than the band's centre line, so that the buckle, 0.004 in half depth,
    // stands proud of the band.
    const vec3 front = torsoOut(b, y, kPi / 2, grow + 0.004f);
    const std::string buckle = shape.value("buckle", "square");
    const vec3 r = buckle == "round" ? vec3(width * 0.75f, width * 0.75f, 0.004f) : vec3(width * 0.8f, width * 0.62f, 0.004f);
    addEllipsoid(g.main, front, r, {1, 0}, 12, 8, glm::mat3(1), buckle == "round" ? 2.f : 6.f);
    g.detailColour = buckle == "round" ? vec4(0.85f, 0.72f, 0.35f, 1) : vec4(0.82f, 0.83f, 0.86f, 1);
    g.gloss = 0.45f;
    return g;
}

// The hat is first drawn at fixed heights round the standard head, then tipped, then fitted to
// this body; the numbers in the profiles hold only before those two transforms.
GarmentGeometry buildHat(const Body& b, const nlohmann::json& shape) {
    GarmentGeometry g;
    const std::string style = shape.value("style", "sunhat");
    // The height is 0 so that the heights in the lathe profiles are absolute ones.
    const vec3 c(0, 0, b.headCentre().z - 0.01f);
    Mesh m;
    if (style == "beret") {
        addEllipsoid(m, vec3(0.02f, 1.752f, -0.012f), vec3(0.118f, 0.036f, 0.112f), {0, 0}, 28, 12, rotZ(-0.2f));
        addLathe(m, c, {{0.094f, 1.705f}, {0.098f, 1.712f}, {0.096f, 1.722f}}, {0, 0}, 30, 2);
    } else if (style == "cap") {
        addLathe(m, c, {{0.101f, 1.69f}, {0.102f, 1.72f}, {0.094f, 1.765f}, {0.06f, 1.80f}, {0.0f, 1.808f}}, {0, 0}, 30, 3);
        addEllipsoid(m, vec3(0, 1.695f, 0.13f), vec3(0.085f, 0.005f, 0.07f), {0, 0}, 22, 6, rotX(-0.12f));
        addEllipsoid(m, vec3(0, 1.808f, c.z), vec3(0.008f, 0.004f, 0.008f), {1, 0}, 8, 5);
    } else {
        const bool fedora = style == "fedora";
        // The last two points shape the crown's top: a fedora dips from 1.795 to 1.785 at the
        // axis, while the other hat rises from 1.805 to 1.808. Ending at radius 0 closes the
        // crown.
        addLathe(m, c, {{0.102f, 1.69f}, {0.101f, fedora ? 1.76f : 1.75f}, {fedora ? 0.085f : 0.088f, 1.79f},
                        {0.05f, fedora ? 1.795f : 1.805f}, {0.0f, fedora ? 1.785f : 1.808f}},
                 {0, 0}, 28, 3, fedora ? 0.92f : 1.f);
        const float brim = fedora ? 0.15f : 0.235f;
        Mesh br;
        // Starts at radius 0.101, just inside the crown's 0.102, so no gap shows. The fedora's
        // edge turns up to 1.703 and the wide brim droops to 1.664.
        addLathe(br, c, {{0.101f, 1.692f}, {brim * 0.7f, 1.688f}, {brim, fedora ? 1.70f : 1.668f}, {brim + 0.004f, fedora ? 1.703f : 1.664f}},
                 {0, 0}, 40, 2);
        m.append(br);
        addLathe(m, c, {{0.1035f, 1.694f}, {0.1035f, 1.716f}}, {1, 0}, 32, 1);   // band
    }
    // Tips the hat back about a point at the height of its rim: the front rises and the back
    // sinks. A brim edge 0.235 in front goes up by about 0.028.
    m.transform(glm::translate(glm::mat4(1), vec3(0, 1.69f, c.z)) * glm::rotate(glm::mat4(1), -0.12f, vec3(1, 0, 0)) *
                glm::translate(glm::mat4(1), vec3(0, -1.69f, -c.z)));
    // Comes after the tip, because the tip's pivot is given in drawn coordinates.
    m.transform(hatFit(b, style == "beret" ? 0.022f : 0.014f));
    g.main = m;
    g.detailColour = vec4(0.12f, 0.1f, 0.1f, 1);
    return g;
}

GarmentGeometry buildGarment(const Body& b, const nlohmann::json& model, const nlohmann::json& modelParams) {
    const std::string kind = model.value("kind", "");
    // Without a "shape" an empty object stands in, so the builders' value() calls fall back to
    // their defaults; on a null they would throw. The reference keeps the temporary alive to the
    // end of the function.
    const nlohmann::json& shape = model.contains("shape") ? model["shape"] : nlohmann::json::object();
    if (kind == "hair") return buildHair(b, shape);
    if (kind == "top") return buildTop(b, shape);
    if (kind == "trousers") return buildBottom(b, shape, false);
    if (kind == "skirt") return buildBottom(b, shape, true);
    if (kind == "dress") return buildDress(b, shape);
    if (kind == "shoes") return buildShoes(b, shape);
    if (kind == "earrings") return buildEarrings(b, shape);
    if (kind == "necklace") return buildNecklace(b, shape);
    if (kind == "hat") return buildHat(b, shape);
    if (kind == "belt") return buildBelt(b, shape);
    if (kind == "glasses") return buildGlasses(b, shape);
    // Bags are built relative to their holder, so this kind also needs the holder's position,
    // worked out from the model and its parameters.
    if (kind == "bag") return buildBag(b, shape, bagHolderPosition(model, modelParams));
    // A missing or unknown kind gives a default GarmentGeometry instead of an error.
    return {};
}

}  // namespace cg
