/*
 * Checks the shipped garment list and the geometry built from it against the shipped body. The
 * fixture provides the list, the body, its part meshes and the model parameters, and the tests
 * walk the list, building a garment anew wherever they need its shape. Names, covered parts and
 * holders are checked as data. Fit is checked in two ways: bag vertices are tested against the
 * body's limbs and torso by formula, while clothes are drawn into a depth buffer to find bare
 * spots and to follow a sleeve's outline.
 */
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/raster.hpp"
#include "tests/tools/contentgen/shipped_body_fixture.hpp"

namespace cg {
namespace {

class GarmentsTest : public ShippedBodyTest {};

TEST_F(GarmentsTest, NamesAreUniqueAndTheDefaultsExist) {
    std::set<std::string> names;
    // insert reports false in second when the name is already there, which catches a duplicate.
    for (const auto& m : (*garments_)["models"]) EXPECT_TRUE(names.insert(m["name"].get<std::string>()).second) << m["name"];
    EXPECT_TRUE(names.count("1_GEO_Odeca_Majica01"));
    EXPECT_TRUE(names.count("1_GEO_Odeca_Pantalone01"));
    // rfind with position 0 looks at the start of the string alone, so this asks whether the name
    // begins with "empty".
    for (const auto& p : (*garments_)["placeholders"]) EXPECT_EQ(p["name"].get<std::string>().rfind("empty", 0), 0u);
}

TEST_F(GarmentsTest, CoveredPartsAreBodyParts) {
    // Covered parts are matched by name, so a misspelt one would hide nothing and leave the skin
    // showing under the garment.
    for (const auto& m : (*garments_)["models"])
        for (const auto& c : m["covers"]) EXPECT_GE(bodyPartIndex(c.get<std::string>()), 0) << m["name"] << " covers " << c;
}

TEST_F(GarmentsTest, BagHolderFollowsTheLastTwoCharacters) {
    for (const auto& m : (*garments_)["models"]) {
        if (m["kind"] != "bag") continue;
        // 4_GEO_Torba01 ends in 01 and so belongs in her hand. A name needs at least two
        // characters here, or substr throws.
        const std::string n = m["name"].get<std::string>(), end = n.substr(n.size() - 2);
        const bool shoulder = end == "09" || end == "10" || end == "11";
        EXPECT_EQ(m["shape"]["holder"], shoulder ? "HolderTorbicaRame" : "HolderTorbicaRuka") << n;
    }
}

// The holder must be in the parameters: operator[] on a const json cannot add a missing key.
vec3 holderAt(const nlohmann::json& model, const char* holder) {
    const auto& p = model["holders"][holder]["position"];
    return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
}

// Whether p lies inside the limb's rings (the lean ignored, which only
// makes the rings smaller).
bool insideLimb(const Body& b, const Limb& l, const vec3& p) {
    // Comes first so that the centre and radii are asked for only at heights the limb has.
    if (p.y < l.yBottom || p.y > l.yTop) return false;
    const vec3 c = b.limbCentre(l, p.y);
    const vec2 r = l.radius(p.y);
    // The ring is an ellipse with its own radius across and front to back. With radii 0.04 and
    // 0.05, a point off by 0.02 and 0.03 gives 0.25 + 0.36 = 0.61, below 1 and so inside; a point
    // on the ring itself counts as outside.
    const float dx = (p.x - c.x) / r.x, dz = (p.z - c.z) / r.y;
    return dx * dx + dz * dz < 1;
}

TEST_F(GarmentsTest, BagHoldersSitInHerRightHandAndOnHerRightShoulder) {
    const vec3 hand = holderAt(*model_, "HolderTorbicaRuka");
    const Limb& h = body_->hand(-1);
    EXPECT_TRUE(insideLimb(*body_, h, hand)) << "the hand bag holder is not in her right hand";
    // The bent arm carries hand bags above the crotch, in the waist view.
    EXPECT_GT(hand.y, (*model_)["keyPoints"]["crotch"].get<float>() + 0.05f);
    const vec3 shoulder = holderAt(*model_, "HolderTorbicaRame");
    // The arm's centre is taken at the holder's own height, so what is compared is the sideways
    // distance alone.
    const vec3 top = body_->limbCentre(body_->arm(-1), shoulder.y);
    EXPECT_LT(glm::length(vec2(shoulder.x - top.x, shoulder.z - top.z)), 0.03f) << "the shoulder holder is off her shoulder";
}

TEST_F(GarmentsTest, BagsHangClearOfHerArmsAndHips) {
    for (const auto& m : (*garments_)["models"]) {
        if (m["kind"] != "bag") continue;
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        const vec3 at = holderAt(*model_, m["shape"]["holder"].get<std::string>().c_str());
        const bool inHand = m["shape"]["holder"] == "HolderTorbicaRuka";
        int arm = 0, hand = 0, leg = 0, torso = 0;
        for (const vec3& v : g.main.pos) {
            // Bag vertices are relative to the holder, so they are scaled before the holder's
            // position is added; the other way round the holder would be scaled too.
            const vec3 p = at + v * 0.38f;
            if (p.y > 1.3f) continue;   // a strap over the shoulder lies on it
            for (int side : {1, -1}) {
                // A bool adds 0 or 1, so these are counts of vertices inside the body, kept apart
                // for the failure message.
                arm += insideLimb(*body_, body_->arm(side), p);
                // The handles of a hand bag run through her grip.
                if (!(inHand && side < 0)) hand += insideLimb(*body_, body_->handReach(side), p);
                leg += insideLimb(*body_, body_->leg(side), p);
            }
            if (p.y > body_->torsoBottom()) {
                // The torso's surface at the same height and in the same direction from the body's
                // axis. A vertex counts when it lies more than 5 mm beneath it: with the surface
                // at 0.150, one at 0.144 counts and one at 0.146 does not.
                const vec3 t = body_->torso(p.y, std::atan2(p.z, p.x));
                torso += glm::length(vec2(p.x, p.z)) < glm::length(vec2(t.x, t.z)) - 0.005f;
            }
        }
        EXPECT_EQ(arm + hand + leg + torso, 0)
            << m["name"] << ": arms " << arm << ", hands " << hand << ", legs " << leg << ", torso " << torso;
    }
}

TEST_F(GarmentsTest, EveryModelBuildsInItsShape) {
    for (const auto& m : (*garments_)["models"]) {
        const std::string kind = m["kind"].get<std::string>();
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        const bool pair = kind == "shoes" || kind == "earrings";
        EXPECT_EQ(g.pair, pair) << m["name"];
        EXPECT_EQ(g.onRoot, kind == "bag") << m["name"];
        if (pair) {
            ASSERT_FALSE(g.left.empty()) << m["name"];
            ASSERT_FALSE(g.right.empty()) << m["name"];
            vec3 lo, hi;
            g.left.bounds(lo, hi);
            // The sum is twice the middle of the mesh, so its sign tells the side; her left is at
            // positive x.
            EXPECT_GT(lo.x + hi.x, 0) << m["name"] << ": the left one is on her left";
        } else {
            EXPECT_GT(g.main.triangleCount(), 50u) << m["name"];
        }
    }
}

// Pixels where hiding the covered parts lets the eye go deeper than the
// garment: the garment leaves part of what it hides uncovered.
int holePixels(const Mesh& garment, const std::vector<std::string>& covers, const std::map<std::string, Mesh>& parts, float yaw) {
    // Draws the body and the garment and returns the depths, with the covered parts or without
    // them; the colours do not matter.
    auto render = [&](bool withCovered) {
        Raster r(160, 320, vec3(0, 0.88f, 0), 0.95f, yaw);
        r.clear(Image(160, 320));
        for (const auto& [n, m] : parts)
            if (withCovered || std::find(covers.begin(), covers.end(), n) == covers.end())
                r.draw(m, glm::mat4(1), [](int, vec2) { return vec4(1); });
        r.draw(garment, glm::mat4(1), [](int, vec2) { return vec4(1); });
        return r.depth();
    };
    const auto a = render(true), b = render(false);
    int holes = 0;
    // Depths from 1e29 up are background. With a at 2.00, a b of 2.05 is a hole and 2.01 is not.
    // Where a covered part sticks out past the garment, b falls through to the background and
    // counts as well.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] < 1e29f && b[i] > a[i] + 0.02f) ++holes;
    return holes;
}

TEST_F(GarmentsTest, ClothesCoverEveryPartTheyHide) {
    for (const auto& m : (*garments_)["models"]) {
        if (m["covers"].empty()) continue;
        // Pumps stand the foot on their heel, above the bare foot they hide;
        // the foot they are built on stays inside them (AccessoriesTest).
        if (m["kind"] == "shoes" && m["shape"]["style"] == "pump") continue;
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        Mesh mesh = g.main;
        // Both shoes are drawn together, because the covered parts belong to both feet.
        if (g.pair) { mesh = g.left; mesh.append(g.right); }
        const auto covers = m["covers"].get<std::vector<std::string>>();
        for (float yaw : {0.f, 1.5708f, 3.1416f, -1.5708f})
            EXPECT_LE(holePixels(mesh, covers, *parts_, yaw), 8) << m["name"] << " seen at yaw " << yaw;
    }
}

// Seen from the front, a top's outline falls from the neck over the shoulder
// and runs on along the sleeve: a sleeve cap standing up past the bodice's
// shoulder corner makes it rise again (off-shoulder bands sit below the
// shoulder, outside this).
TEST_F(GarmentsTest, SleevesRunOnFromTheShoulder) {
    // 200 pixels over 0.2 m make one pixel a millimetre, so the 0.006 allowed below is six pixels.
    const int n = 200;
    const float half = 0.1f;
    const vec3 at(0.16f, 1.40f, 0);
    for (const auto& m : (*garments_)["models"]) {
        if ((m["kind"] != "top" && m["kind"] != "dress") || m["shape"].value("sleeve", 0.f) <= 0.01f) continue;
        if (m["shape"].value("neck", "") == "offshoulder") continue;
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        Raster r(n, n, at, half, 0);
        r.clear(Image(n, n));
        r.draw(g.main, glm::mat4(1), [](int, vec2) { return vec4(1); });
        float lowest = 1e9f, rise = 0;
        for (int x = 0; x < n; ++x) {
            // The middle of the column in body coordinates: column 0 lies at 0.16 - 0.1 + 0.0005 =
            // 0.0605. Columns run from the neck outwards, the order the rise depends on.
            const float wx = at.x - half + (x + 0.5f) / n * 2 * half;
            if (wx < 0.09f || wx > 0.24f) continue;
            // Rows run from the top down, so the first one hit is the outline, and the search
            // stops there.
            for (int y = 0; y < n; ++y)
                if (r.depth()[size_t(y * n + x)] < 1e29f) {
                    const float wy = at.y + half - (y + 0.5f) / n * 2 * half;
                    // The lowest outline so far is updated first, so the rise cannot be negative.
                    // Heights of 1.420, 1.400 and 1.408 give a rise of 0.008, which fails,
                    // although the last is still below the first.
                    lowest = std::min(lowest, wy);
                    rise = std::max(rise, wy - lowest);
                    break;
                }
        }
        EXPECT_LE(rise, 0.006f) << m["name"] << ": the outline rises " << rise * 1000 << " mm at the sleeve";
    }
}

}  // namespace
}  // namespace cg
