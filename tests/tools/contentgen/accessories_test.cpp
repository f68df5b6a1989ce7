// Hair and accessories where they belong on her: seen through the software
// rasteriser from the front and turned, with the body's own landmarks.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/hair_lock.hpp"
#include "tools/contentgen/head_fit.hpp"
#include "tools/contentgen/raster.hpp"
#include "tests/tools/contentgen/shipped_body_fixture.hpp"

namespace cg {
namespace {

class AccessoriesTest : public ShippedBodyTest {
protected:
    static std::vector<nlohmann::json> ofKind(const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& m : (*garments_)["models"])
            if (m["kind"] == kind) out.push_back(m);
        return out;
    }
    static Mesh meshOf(const nlohmann::json& m) {
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        Mesh out = g.main;
        if (g.pair) { out = g.left; out.append(g.right); }
        return out;
    }
};

// Pixels of `item` that are nearer than everything in `scene` (the item in
// front), in a view of `centre` +- half at `yaw`.
int visiblePixels(const std::vector<const Mesh*>& scene, const Mesh& item, vec3 centre, float half, float yaw,
                  float below = 1e9f) {
    auto depth = [&](bool withItem) {
        Raster r(200, 200, centre, half, yaw);
        r.clear(Image(200, 200));
        for (const Mesh* m : scene) r.draw(*m, glm::mat4(1), [](int, vec2) { return vec4(1); });
        if (withItem) r.draw(item, glm::mat4(1), [](int, vec2) { return vec4(1); });
        return r.depth();
    };
    const auto a = depth(false), b = depth(true);
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const float y = centre.y + half - (float(i / 200) + 0.5f) / 200 * 2 * half;   // rows from the top
        n += y < below && b[i] < a[i] - 1e-4f;
    }
    return n;
}

TEST(HairLock, NarrowsToAPointAndSwellsFromItsRoot) {
    LockShape s;
    EXPECT_LT(lockWidth(s, 0.f), 0.6f * s.width);
    EXPECT_FLOAT_EQ(lockWidth(s, 0.5f * (s.rootTaper + s.tipFrom)), s.width);
    EXPECT_LT(lockWidth(s, 0.95f), 0.25f * s.width);
    EXPECT_NEAR(lockWidth(s, 1.f), 0.f, 1e-6f);
    Mesh m;
    addLock(m, {{0, 1.7f, 0}, {0, 1.5f, -0.05f}, {0, 1.3f, -0.06f}}, s, vec3(0, 1.65f, 0));
    EXPECT_GT(m.triangleCount(), 0u);
    for (const vec3& p : m.pos) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

TEST_F(AccessoriesTest, EveryHairStyleStaysWithinItsBudgetAndOnTheHead) {
    for (const auto& m : ofKind("hair")) {
        const Mesh h = meshOf(m);
        EXPECT_LT(h.triangleCount(), 5000u) << m["name"];
        vec3 lo, hi;
        h.bounds(lo, hi);
        // Down to the length the style names, give or take its uneven ends.
        EXPECT_NEAR(lo.y, std::min(m["shape"]["length"].get<float>(), 1.56f), 0.09f) << m["name"];
        EXPECT_LT(hi.y, body_->headCentre().y + 0.22f) << m["name"];
    }
}

// Every pair of earrings shows from the front and from both three-quarter
// views with every hair style: the hair runs behind the ears. Turned, the
// back of a big hoop may swing behind the hair that falls behind the ear.
TEST_F(AccessoriesTest, EarringsShowWithEveryHairStyle) {
    const Mesh& head = parts_->at("Glava");
    const vec3 at = body_->headCentre() + vec3(0, -0.03f, 0);
    for (const auto& e : ofKind("earrings")) {
        const Mesh ear = meshOf(e);
        for (float yaw : {0.f, 0.8f, -0.8f}) {
            const int bare = visiblePixels({&head}, ear, at, 0.14f, yaw);
            ASSERT_GT(bare, 4) << e["name"] << " at yaw " << yaw;
            for (const auto& h : ofKind("hair")) {
                const Mesh hair = meshOf(h);
                EXPECT_GE(visiblePixels({&head, &hair}, ear, at, 0.14f, yaw), (yaw == 0 ? 0.85f : 0.5f) * bare)
                    << e["name"] << " under " << h["name"] << " at yaw " << yaw;
            }
        }
    }
}

TEST_F(AccessoriesTest, GlassesRestOnTheNoseWithTheirArmsAlongTheHead) {
    const HeadFit head(*body_);
    const vec3 eye = body_->eyeCentre(1);
    const float eyeFront = eye.z + body_->eyeRadius();
    for (const auto& m : ofKind("glasses")) {
        const Mesh g = meshOf(m);
        float front = -1e9f, back = 1e9f, wide = 0;
        for (const vec3& p : g.pos) {
            front = std::max(front, p.z);
            back = std::min(back, p.z);
            wide = std::max(wide, std::abs(p.x));
        }
        // Lenses just in front of the eyes, not standing off the face.
        EXPECT_LT(front - eyeFront, 0.016f) << m["name"];
        // Arms reach back to the ears and keep to the sides of the head.
        EXPECT_LT(back, body_->earLobe(1).z + 0.01f) << m["name"];
        EXPECT_LT(wide, head.radii().x + 0.012f) << m["name"];
        // No part of the frame inside the face.
        int inside = 0;
        for (const vec3& p : g.pos)
            if (p.z > eye.z && std::abs(p.x) < 0.05f) inside += p.z < head.faceZ(p.x, p.y) - 0.0015f;
        EXPECT_EQ(inside, 0) << m["name"];
    }
}

// The highest point of each rim: cat-eye frames rise to a point at the outer corner.
TEST_F(AccessoriesTest, CatEyeFramesSweepUpAtTheOuterCorners) {
    auto topOfLeftRim = [&](const char* name) {
        for (const auto& m : ofKind("glasses"))
            if (m["name"] == name) {
                vec3 top(0, -1e9f, 0);
                for (const vec3& p : meshOf(m).pos)
                    if (p.x > 0.01f && p.x < 0.065f && p.z > body_->eyeCentre(1).z && p.y > top.y) top = p;
                return top;
            }
        ADD_FAILURE() << name << " is not a model";
        return vec3(0);
    };
    const vec3 eye = body_->eyeCentre(1);
    const vec3 cat = topOfLeftRim("8_GEO_Naocare02"), round = topOfLeftRim("8_GEO_Naocare01");
    EXPECT_GT(cat.x, eye.x + 0.012f);
    EXPECT_LT(std::abs(round.x - eye.x), 0.01f);
    EXPECT_GT(cat.y, eye.y + 0.012f);
}

// Necklaces lie over the neckline of every top and dress, seen from the
// front: the lower part of each (its front) shows as it does on bare skin.
// A turtleneck covers the neck a choker is worn on.
TEST_F(AccessoriesTest, NecklacesShowOverEveryTop) {
    std::vector<const Mesh*> body;
    for (const auto& [name, mesh] : *parts_) body.push_back(&mesh);
    std::vector<std::pair<nlohmann::json, Mesh>> tops;
    for (const char* kind : {"top", "dress"})
        for (const auto& t : ofKind(kind)) tops.emplace_back(t, meshOf(t));
    const vec3 at(0, 1.38f, 0.1f);
    for (const auto& n : ofKind("necklace")) {
        const Mesh neck = meshOf(n);
        vec3 lo, hi;
        neck.bounds(lo, hi);
        const float front = lo.y + 0.45f * (hi.y - lo.y);
        const int bare = visiblePixels(body, neck, at, 0.16f, 0, front);
        ASSERT_GT(bare, 20) << n["name"];
        for (const auto& [top, mesh] : tops) {
            if (n["shape"]["style"] == "choker" && top["shape"].value("neck", "") == "turtle") continue;
            auto dressed = body;
            dressed.push_back(&mesh);
            EXPECT_GE(visiblePixels(dressed, neck, at, 0.16f, 0, front), 0.8f * bare) << n["name"] << " under " << top["name"];
        }
    }
}

// Hats come down over the head to the forehead and hug it all round, with
// room for hair but no gap.
TEST_F(AccessoriesTest, HatsFitTheHead) {
    const HeadFit head(*body_);
    const vec3 c = head.centre();
    for (const auto& m : ofKind("hat")) {
        const Mesh hat = meshOf(m);
        for (int k = 0; k < 8; ++k) {
            const float th = k * kPi / 4;
            float lowest = 1e9f;
            for (const vec3& p : hat.pos) {
                if (p.y < c.y + 0.02f || p.y > c.y + 0.08f) continue;
                const vec3 skin = head.at(th, p.y, 0);
                const vec2 d(p.x - c.x, p.z - c.z), s(skin.x - c.x, skin.z - c.z);
                if (glm::dot(glm::normalize(d), glm::normalize(s)) < 0.98f) continue;
                const float gap = glm::length(d) - glm::length(s);
                if (gap > 0.002f && gap < 0.03f) lowest = std::min(lowest, p.y);
            }
            EXPECT_LT(lowest, c.y + (th == kPi / 2 ? 0.06f : 0.08f)) << m["name"] << " at azimuth " << th;
        }
    }
}

// Pumps stand the foot on their own heel height: the foot arched down from
// the heel seat to the ball, toes where the bare foot's are (lifted by a
// platform, where there is one), nothing below the ground, the heel reaching
// the ground under the seat and the pointed toe past the foot's. The bare
// foot keeps its lift, so an arched shoe hides it.
TEST_F(AccessoriesTest, PumpsStandTheFootOnTheirHeel) {
    const float seat = Body::kHeelSeat;
    for (const auto& m : ofKind("shoes")) {
        if (m["shape"]["style"] != "pump") continue;
        const float h = m["shape"]["heel"], lift = m["shape"].value("platform", 0.f);
        // The foot in the shoe: arched to the heel less the platform, and lifted by it.
        auto foot = [&](int side, float s, float th) { return body_->foot(side, s, th, 0, h - lift) + vec3(0, lift, 0); };
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        const auto& covers = m["covers"];
        for (const char* foot : {"Noga_Stopalo_Levo", "Noga_Stopalo_Desno"})
            EXPECT_NE(std::find(covers.begin(), covers.end(), foot), covers.end()) << m["name"] << " leaves " << foot << " showing";
        for (int side : {1, -1}) {
            const vec3 heel = foot(side, seat, -kPi / 2), toe = foot(side, 1.f, -kPi / 2);
            EXPECT_NEAR(heel.y, h, 0.003f) << m["name"] << " side " << side << ": the heel seat";
            float lowest = 1e9f;
            for (float s = 0; s <= 1.0001f; s += 0.05f)
                for (int k = 0; k < 16; ++k) {
                    const vec3 p = foot(side, s, k * kPi / 8);
                    lowest = std::min(lowest, p.y);
                    if (s >= 0.74f) {
                        EXPECT_LT(glm::length(p - body_->foot(side, s, k * kPi / 8) - vec3(0, lift, 0)), 1e-5f) << m["name"] << " toes at " << s;
                    }
                }
            EXPECT_GE(lowest, 0.f) << m["name"] << " side " << side << ": the foot below the ground";
            const Mesh& shoe = side > 0 ? g.left : g.right;
            const vec3 along = glm::normalize(vec3(toe.x - heel.x, 0, toe.z - heel.z));
            bool onGround = false;
            float reach = -1e9f;
            for (const vec3& p : shoe.pos) {
                onGround |= p.y < 0.002f && glm::length(vec2(p.x - heel.x, p.z - heel.z)) < 0.02f;
                reach = std::max(reach, glm::dot(p - heel, along));
            }
            EXPECT_TRUE(onGround) << m["name"] << " side " << side << ": no heel under the heel";
            EXPECT_GT(reach, glm::dot(toe - heel, along) + 0.012f) << m["name"] << " side " << side;
            // The arched foot stays inside the shoe, seen from the front, the sides and behind.
            Mesh arched;
            Surface f;
            f.nu = 24;
            f.nv = 20;
            addSurface(arched, f, [&](float u, float v) { return foot(side, v, u * 2 * kPi); });
            const vec3 at = 0.5f * (heel + toe) + vec3(0, 0.03f, 0);
            // Nor does the end of the leg show under it.
            const Mesh& ankle = parts_->at(side > 0 ? "Noga_Clanak_Levo" : "Noga_Clanak_Desno");
            for (float yaw : {0.f, 1.5708f, 3.1416f, -1.5708f}) {
                EXPECT_LE(visiblePixels({&shoe}, arched, at, 0.13f, yaw), 6) << m["name"] << " side " << side << " at yaw " << yaw;
                EXPECT_LE(visiblePixels({&shoe}, ankle, at, 0.13f, yaw, 0.06f), 4) << m["name"] << " side " << side << " at yaw " << yaw;
            }
        }
    }
}

// Bags carried in the hand face the camera and hang from handles that run
// up into her grip (the holder).
TEST_F(AccessoriesTest, HandBagsFaceTheCameraFromTheirHandles) {
    for (const auto& m : ofKind("bag")) {
        if (m["shape"]["holder"] != "HolderTorbicaRuka") continue;
        const Mesh bag = meshOf(m);
        vec3 lo, hi;
        bag.bounds(lo, hi);
        if (m["shape"]["style"] != "bucket") {
            EXPECT_GT(hi.x - lo.x, 1.5f * (hi.z - lo.z)) << m["name"] << " is edge-on";
        }
        // Its handle runs through the grip, or (a clutch) the grip is inside it.
        float grip = 1e9f;
        for (const vec3& p : bag.pos) grip = std::min(grip, glm::length(p * 0.38f));
        const bool held = glm::all(glm::lessThan(lo, vec3(0))) && glm::all(glm::greaterThan(hi, vec3(0)));
        EXPECT_TRUE(grip < 0.012f || held) << m["name"] << " does not reach her grip";
    }
}

}  // namespace
}  // namespace cg
