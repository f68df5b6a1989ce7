/*
 * Turns built meshes and idle keyframes into node trees and passes them to writeGlb. The geometry
 * is built on the unproportioned body first, and FigureWarp then moves parts, garments and holder
 * points into the figure's proportions. The writers take the finished meshes, add materials in
 * slot order, and attach sway tracks by node name, so node names and track names have to agree.
 * Bags are the exception throughout: they are warped rigidly, sit on the root node and get no
 * track of their own.
 */
#include "tools/contentgen/models.hpp"

#include "tools/contentgen/gltf_writer.hpp"
#include "tools/contentgen/shapes.hpp"

namespace cg {

namespace {

// Gives the fallback for anything but an array of three or more elements; further elements are
// ignored.
vec3 vec3Of(const nlohmann::json& j, vec3 fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Samples the idle once per key, so times, rotations and, when present, scales stay the same
// length. Without breath the scales stay empty.
GltfTrack swayTrack(const std::string& node, const IdleMotion& idle, bool breath) {
    GltfTrack t;
    t.node = node;
    for (int k = 0; k < idle.keys; ++k) {
        t.times.push_back(idle.time(k));
        t.rotations.push_back(idle.swayRotation(k));
        if (breath) {
            const float s = idle.breathScale(k);
            // Breathing widens x and z only; with y held at 1 the figure keeps its height.
            t.scales.push_back(vec3(s, 1, s));
        }
    }
    return t;
}

// The values index the vector from bodyMaterials and are also stored in GltfNode::materials. A new
// entry therefore needs the vector size of 8 raised and a matching assignment there.
enum Mat { kSkin, kHeadSkin, kBrows, kLashes, kMouth, kEyes, kPedestal, kTrim };

std::vector<GltfMaterial> bodyMaterials() {
    std::vector<GltfMaterial> m(8);
    m[kSkin] = {"Koza_Telo", {0.96f, 0.80f, 0.69f, 1}, "", false, 0.7f};
    m[kHeadSkin] = {"Koza_Glava", {0.96f, 0.80f, 0.69f, 1}, "Devojka_Lice.png", false, 0.7f};
    // A deep brown darker than the deepest skin tone, so the brows read on every tone.
    m[kBrows] = {"Obrve", {0.11f, 0.07f, 0.05f, 1}, "", false, 0.8f};
    m[kLashes] = {"Trepavice", {0.05f, 0.04f, 0.05f, 1}, "", false, 0.8f};
    m[kMouth] = {"Usta", {0.50f, 0.22f, 0.25f, 1}, "", false, 0.8f};
    m[kEyes] = {"Oci", {1, 1, 1, 1}, "Devojka_Oci.png", false, 0.2f};
    m[kPedestal] = {"Postolje", {0.95f, 0.93f, 0.96f, 1}, "", false, 0.35f};
    m[kTrim] = {"Postolje_Ivica", {0.86f, 0.72f, 0.42f, 1}, "", false, 0.3f, 0.8f};
    return m;
}

}  // namespace

// The range test runs before the table is read, so no slot can index past its end. Slot 2, for
// example, picks kLashes and returns (0.05, 0.04, 0.05, 1).
vec4 headDetailColour(int slot) {
    static const Mat bySlot[] = {kHeadSkin, kBrows, kLashes, kMouth};
    return slot >= 1 && slot <= 3 ? bodyMaterials()[bySlot[slot]].color : vec4(1);
}

// A holder absent from the parameters still gets an entry, at the warped origin, so the result has
// both names in a fixed order.
std::vector<SwayedPoint> holderPoints(const nlohmann::json& params, const FigureWarp& warp) {
    const auto& holders = params.contains("holders") ? params["holders"] : nlohmann::json::object();
    std::vector<SwayedPoint> points;
    for (const char* h : {"HolderTorbicaRame", "HolderTorbicaRuka"})
        points.push_back({h, warp.point(holders.contains(h) ? vec3Of(holders[h]["position"], vec3(0)) : vec3(0))});
    return points;
}

// Returns the position before warping, unlike holderPoints, because applyRigid takes the holder as
// it lies on the body as built. Without a shape holder the hand is used, and an unknown holder
// gives the origin.
vec3 bagHolderPosition(const nlohmann::json& model, const nlohmann::json& params) {
    const nlohmann::json& shape = model.contains("shape") ? model["shape"] : nlohmann::json::object();
    const std::string holder = shape.value("holder", "HolderTorbicaRuka");
    if (!params.contains("holders") || !params["holders"].contains(holder)) return vec3(0);
    return vec3Of(params["holders"][holder]["position"], vec3(0));
}

std::map<std::string, Mesh> buildFittedParts(const Body& body) {
    std::map<std::string, Mesh> parts = body.buildParts();
    for (auto& [name, mesh] : parts) body.figure().apply(mesh);
    return parts;
}

// A bag must not be stretched like cloth, so its main mesh is moved as a rigid piece and the
// function returns early. Other garments have main, left and right all warped point by point,
// whichever of them the writer later uses.
GarmentGeometry buildFittedGarment(const Body& body, const nlohmann::json& model, const nlohmann::json& params) {
    const FigureWarp& warp = body.figure();
    GarmentGeometry g = buildGarment(body, model, params);
    if (g.onRoot) {
        warp.applyRigid(g.main, bagHolderPosition(model, params));
        return g;
    }
    for (Mesh* m : {&g.main, &g.left, &g.right}) warp.apply(*m);
    return g;
}

namespace {

// Appends the part meshes to the model as a side effect and returns the node tree that refers to
// them. A name from bodyPartNames that is missing in set.bodyParts makes at() throw.
GltfNode bodyNode(const ModelSet& set, GltfModel& model, const nlohmann::json& params) {
    GltfNode body;
    body.name = "Devojka_Telo_Smooth_Renamed";
    for (const auto& name : bodyPartNames()) {
        GltfNode n;
        n.name = name;
        // The index is taken before the push, so it is the position the mesh is about to occupy.
        n.mesh = int(model.meshes.size());
        model.meshes.push_back(set.bodyParts.at(name));
        // Entry i of the list colours mesh slot i, so the head's order has to follow its slots:
        // skin, brows, lashes, mouth, eyes.
        n.materials = name == "Glava" ? std::vector<int>{kHeadSkin, kBrows, kLashes, kMouth, kEyes} : std::vector<int>{kSkin};
        body.children.push_back(n);
    }
    for (const SwayedPoint& h : holderPoints(params, set.warp)) {
        GltfNode n;
        n.name = h.path;
        n.translation = h.position;
        body.children.push_back(n);
    }
    return body;
}

void bodyTracks(GltfModel& model, const IdleMotion& idle, const std::vector<SwayedPoint>& holders) {
    model.animationName = "Idle";
    for (const auto& name : bodyPartNames()) model.tracks.push_back(swayTrack(name, idle, breathes(name)));
    // The holders turn about the feet with the body, so a bag stays in the hand.
    for (const SwayedPoint& h : holders) {
        GltfTrack t = swayTrack(h.path, idle, false);
        // A rotation alone would spin the holder around its own origin, so the translation is
        // keyed as well, from the same rest position the node has.
        for (int k = 0; k < idle.keys; ++k) t.translations.push_back(idle.swayPosition(k, h.position));
        model.tracks.push_back(t);
    }
}

}  // namespace

// The top lies at y = 0 and the base at -h, so changing the height never moves the surface under
// the feet.
Mesh buildPedestal(const nlohmann::json& params) {
    float r = 0.42f, h = 0.08f;
    if (params.contains("pedestal")) {
        r = params["pedestal"].value("radius", r);
        h = params["pedestal"].value("height", h);
    }
    constexpr int kAround = 40;   // the stand and its gold ring share their columns
    Mesh m;
    // The seven profile points run from the centre of the base, up the bevelled side, to the
    // centre of the top. With a subdivision of 2 they become 6 * 2 + 1 = 13 rows.
    addLathe(m, vec3(0), {{0, -h}, {r - 0.01f, -h}, {r, -h + 0.01f}, {r, -0.012f}, {r - 0.006f, -0.002f}, {r - 0.03f, 0}, {0, 0}},
             {0, 0}, kAround, 2);
    std::vector<vec3> ring;
    for (int i = 0; i < kAround; ++i) {
        const float a = float(i) / kAround * 2 * kPi;
        // With the default radius of 0.42 the ring's centre line is at 0.422. Its tube of radius
        // 0.006 then reaches from 0.416 to 0.428, partly sunk into the side, so no gap shows.
        ring.push_back(vec3(std::cos(a) * (r + 0.002f), -h * 0.5f, std::sin(a) * (r + 0.002f)));
    }
    addTube(m, ring, [](float) { return 0.006f; }, {1, 0}, 5, true, false);
    return m;
}

// The body is written first, and a failure there returns before the pedestal is attempted.
bool writeBodyModels(const ModelSet& set, const nlohmann::json& params, const IdleMotion& idle,
                     const std::string& dir, std::string& error) {
    {
        GltfModel model;
        model.sceneName = "Devojka_Telo";
        model.materials = bodyMaterials();
        model.roots.push_back(bodyNode(set, model, params));
        bodyTracks(model, idle, holderPoints(params, set.warp));
        if (!writeGlb(model, dir + "/Devojka_Telo.glb", error)) return false;
    }
    GltfModel model;
    model.sceneName = "Postolje";
    model.materials = bodyMaterials();
    GltfNode postolje;
    postolje.name = "Postolje";
    postolje.mesh = 0;
    // Listed by pedestal slot: 0 is the stand, 1 the ring.
    postolje.materials = {kPedestal, kTrim};
    model.meshes.push_back(set.pedestal);
    model.roots.push_back(postolje);
    return writeGlb(model, dir + "/Postolje.glb", error);
}

// The name must have at least two characters, since substr(2) throws on a shorter one; "0_abc"
// gives the child "abc". The mesh layout depends on onRoot first and pair second.
bool writeGarmentModel(const std::string& name, const GarmentGeometry& g, const IdleMotion& idle,
                       const std::string& dir, std::string& error) {
    GltfModel model;
    model.sceneName = name;
    model.materials = {{name.substr(2) + "_Tkanina", g.fabricColour, "", true, 0.75f},
                       {name.substr(2) + "_Detalj", g.detailColour, "", true, 0.4f}};
    GltfNode root;
    root.name = name;
    const std::vector<int> mats = {0, 1};
    if (g.onRoot) {
        root.mesh = 0;
        root.materials = mats;
        model.meshes.push_back(g.main);
    } else if (g.pair) {
        for (const auto& [suffix, mesh] : {std::pair<const char*, const Mesh*>{"_L", &g.left}, {"_R", &g.right}}) {
            GltfNode c;
            c.name = name.substr(2) + suffix;
            c.mesh = int(model.meshes.size());
            c.materials = mats;
            model.meshes.push_back(*mesh);
            root.children.push_back(c);
        }
    } else {
        GltfNode c;
        c.name = name.substr(2);
        c.mesh = 0;
        c.materials = mats;
        model.meshes.push_back(g.main);
        root.children.push_back(c);
    }
    model.roots.push_back(root);
    // Bags hang from a holder that already sways with the body.
    if (!g.onRoot) {
        model.animationName = "Idle";
        // The track targets the root, so one track carries the single child or both halves of a
        // pair.
        model.tracks.push_back(swayTrack(name, idle, false));
    }
    return writeGlb(model, dir + "/" + name + ".glb", error);
}

// The root has neither mesh nor children, and no animation is added.
bool writePlaceholder(const std::string& name, const std::string& dir, std::string& error) {
    GltfModel model;
    model.sceneName = name;
    GltfNode root;
    root.name = name;
    model.roots.push_back(root);
    return writeGlb(model, dir + "/" + name + ".glb", error);
}

}  // namespace cg
