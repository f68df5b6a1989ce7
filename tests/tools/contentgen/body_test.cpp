#include <gtest/gtest.h>

#include "tools/contentgen/body.hpp"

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

}  // namespace
}  // namespace cg
