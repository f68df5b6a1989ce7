#include <gtest/gtest.h>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/models.hpp"
#include "tools/contentgen/thumbnails.hpp"

namespace cg {
namespace {

class BodyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { parts_ = new std::map<std::string, Mesh>(Body().buildParts()); }
    static void TearDownTestSuite() { delete parts_; }
    static std::map<std::string, Mesh>* parts_;
};
std::map<std::string, Mesh>* BodyTest::parts_ = nullptr;

float meanX(const Mesh& m) {
    float s = 0;
    for (const auto& p : m.pos) s += p.x;
    return s / float(m.pos.size());
}

TEST_F(BodyTest, EveryOneOfTheFortyFivePartsHasTriangles) {
    ASSERT_EQ(bodyPartNames().size(), 45u);
    for (const auto& name : bodyPartNames()) {
        ASSERT_TRUE(parts_->count(name)) << name;
        EXPECT_GT(parts_->at(name).triangleCount(), 20u) << name;
    }
}

TEST_F(BodyTest, HeadHasFiveFilledMaterialSlotsAndTheRestOne) {
    const Mesh& head = parts_->at("Glava");
    ASSERT_EQ(head.slotCount(), 5);
    for (int s = 0; s < 5; ++s) EXPECT_FALSE(head.sub[s].empty()) << "slot " << s;
    for (const auto& name : bodyPartNames()) {
        if (name != "Glava") {
            EXPECT_EQ(parts_->at(name).slotCount(), 1) << name;
        }
    }
}

TEST_F(BodyTest, StandsAboutOneSeventyFiveTallOnTheOrigin) {
    Mesh all;
    for (const auto& [n, m] : *parts_) all.append(m);
    vec3 lo, hi;
    all.bounds(lo, hi);
    EXPECT_NEAR(hi.y, 1.75f, 0.03f);
    EXPECT_NEAR(lo.y, 0.0f, 0.01f);
    EXPECT_LT(std::abs(lo.x + hi.x), 0.05f);   // centred
}

TEST_F(BodyTest, LeftPartsAreOnHerLeftAndRightPartsOnHerRight) {
    for (const auto& name : bodyPartNames()) {
        if (name.find("Levo") != std::string::npos) {
            EXPECT_GT(meanX(parts_->at(name)), 0.01f) << name;
        }
        if (name.find("Desno") != std::string::npos) {
            EXPECT_LT(meanX(parts_->at(name)), -0.01f) << name;
        }
    }
}

TEST_F(BodyTest, NormalsAreUnitLengthAndPointOutOfTheTorso) {
    const Mesh& chest = parts_->at("Grudi_Gore");
    float outward = 0;
    for (size_t i = 0; i < chest.pos.size(); ++i) {
        EXPECT_NEAR(glm::length(chest.nrm[i]), 1.f, 1e-3f);
        outward += glm::dot(chest.nrm[i], glm::normalize(vec3(chest.pos[i].x, 0, chest.pos[i].z)));
    }
    EXPECT_GT(outward / float(chest.pos.size()), 0.5f);
}

TEST_F(BodyTest, EyesSitInTheFaceAndTheIrisLooksForward) {
    Body b;
    for (int side : {1, -1}) {
        const vec3 e = b.eyeCentre(side);
        EXPECT_NEAR(e.y, 1.655f, 0.005f);
        EXPECT_GT(e.z, 0.05f);
        EXPECT_EQ(e.x > 0, side > 0);
    }
    // The vertex nearest the front of the left eye maps to the middle of the eye texture.
    const Mesh& head = parts_->at("Glava");
    const vec3 front = b.eyeCentre(1) + vec3(0, 0, b.eyeRadius());
    float best = 1e9f;
    vec2 uv(0);
    for (uint32_t i : head.sub[4])
        if (glm::length(head.pos[i] - front) < best) { best = glm::length(head.pos[i] - front); uv = head.uv[i]; }
    EXPECT_NEAR(uv.x, 0.5f, 0.06f);
    EXPECT_NEAR(uv.y, 0.5f, 0.06f);
}


// Mean vertical part of the normals of a part's skin between two heights,
// over the vertices that face forwards.
float meanNormalY(const Mesh& m, float yLo, float yHi, int slot = 0) {
    float sum = 0;
    int n = 0;
    for (uint32_t i : m.sub[size_t(slot)]) {
        const vec3 p = m.pos[i];
        if (p.y < yLo || p.y > yHi || m.nrm[i].z < 0.7f || std::abs(p.x) > 0.05f) continue;
        sum += m.nrm[i].y;
        ++n;
    }
    return n ? sum / float(n) : 1e9f;
}

TEST_F(BodyTest, TheFaceFacesTheLightAsTheNeckDoes) {
    // Under the studio's high key a face whose lower half turns downwards
    // renders darker and greyer than the neck in the same skin colour.
    const float neck = meanNormalY(parts_->at("Grudi_Ledja_Vrat"), 1.50f, 1.56f);
    const Mesh& head = parts_->at("Glava");
    for (auto [lo, hi] : {std::pair{1.545f, 1.60f}, {1.60f, 1.645f}, {1.645f, 1.70f}}) {
        SCOPED_TRACE(lo);
        EXPECT_NEAR(meanNormalY(head, lo, hi), neck, 0.12f) << "neck " << neck;
    }
}

TEST_F(BodyTest, HandsGrowOutOfTheForearmWithoutASeam) {
    for (const char* side : {"Levo", "Desno"}) {
        SCOPED_TRACE(side);
        const Mesh& hand = parts_->at(std::string("Saka_") + side);
        const Mesh& forearm = parts_->at(std::string("Podlaktica_") + side + "_C");
        float top = -1e9f;
        for (const vec3& p : hand.pos) top = std::max(top, p.y);
        // Every vertex of the wrist's ring is one the forearm has too, with
        // the same normal: one surface, cut at the wrist.
        int ring = 0, shared = 0;
        for (size_t i = 0; i < hand.pos.size(); ++i) {
            if (hand.pos[i].y < top - 1e-5f) continue;
            ++ring;
            for (size_t j = 0; j < forearm.pos.size(); ++j)
                if (glm::length(forearm.pos[j] - hand.pos[i]) < 1e-6f && glm::dot(forearm.nrm[j], hand.nrm[i]) > 0.9999f) {
                    ++shared;
                    break;
                }
        }
        EXPECT_GE(ring, 12);
        EXPECT_EQ(shared, ring);
    }
}

TEST_F(BodyTest, FingersStayInsideTheHandsReach) {
    // Bags are kept clear of the hands' reach, so the fingers and the lower
    // palm must not stick out of it.
    Body b;
    for (int side : {1, -1}) {
        const Limb& h = b.handReach(side);
        const Mesh& hand = parts_->at(side > 0 ? "Saka_Levo" : "Saka_Desno");
        int outside = 0;
        for (const vec3& p : hand.pos) {
            if (p.y > h.yTop - 0.3f * (h.yTop - h.yBottom)) continue;   // the wrist is the forearm's
            const vec3 c = b.limbCentre(h, p.y);
            const vec2 r = h.radius(glm::clamp(p.y, h.yBottom, h.yTop)) + vec2(0.004f);
            const float dx = (p.x - c.x) / r.x, dz = (p.z - c.z) / r.y;
            outside += p.y < h.yBottom - 0.004f || dx * dx + dz * dz > 1;
        }
        EXPECT_EQ(outside, 0) << "side " << side;
    }
}

// The brows keep one colour while the skin takes the player's tone: they
// must stand out darker against every tone the catalog offers.
TEST(BodyColours, TheBrowsReadAgainstEverySkinTone) {
    std::vector<CatalogItem> items;
    std::string error;
    ASSERT_TRUE(readCatalog(std::string(ATELIER_SOURCE_DIR) + "/content/XML/FinishSingleApp1.xml", items, error)) << error;
    auto luminance = [](vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    const float brow = luminance(vec3(headDetailColour(1)));
    int tones = 0;
    for (const CatalogItem& it : items) {
        if (it.layer != 11) continue;
        ++tones;
        EXPECT_GT(luminance(it.color), 2.f * brow) << it.thumbnail << ": the brows fade into the skin";
    }
    EXPECT_GT(tones, 5);
}

}  // namespace
}  // namespace cg
