#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/raster.hpp"

namespace cg {
namespace {

nlohmann::json readParams(const char* file) {
    std::ifstream f(std::string(ATELIER_SOURCE_DIR) + "/content/params/" + file);
    return nlohmann::json::parse(f);
}

class GarmentsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        garments_ = new nlohmann::json(readParams("garments.json"));
        model_ = new nlohmann::json(readParams("model.json"));
        body_ = new Body();
        parts_ = new std::map<std::string, Mesh>(body_->buildParts());
    }
    static void TearDownTestSuite() {
        delete garments_;
        delete model_;
        delete body_;
        delete parts_;
    }
    static nlohmann::json* garments_;
    static nlohmann::json* model_;
    static Body* body_;
    static std::map<std::string, Mesh>* parts_;
};
nlohmann::json* GarmentsTest::garments_ = nullptr;
nlohmann::json* GarmentsTest::model_ = nullptr;
Body* GarmentsTest::body_ = nullptr;
std::map<std::string, Mesh>* GarmentsTest::parts_ = nullptr;

TEST_F(GarmentsTest, NamesAreUniqueAndTheDefaultsExist) {
    std::set<std::string> names;
    for (const auto& m : (*garments_)["models"]) EXPECT_TRUE(names.insert(m["name"].get<std::string>()).second) << m["name"];
    EXPECT_TRUE(names.count("1_GEO_Odeca_Majica01"));
    EXPECT_TRUE(names.count("1_GEO_Odeca_Pantalone01"));
    for (const auto& p : (*garments_)["placeholders"]) EXPECT_EQ(p["name"].get<std::string>().rfind("empty", 0), 0u);
}

TEST_F(GarmentsTest, CoveredPartsAreBodyParts) {
    for (const auto& m : (*garments_)["models"])
        for (const auto& c : m["covers"]) EXPECT_GE(bodyPartIndex(c.get<std::string>()), 0) << m["name"] << " covers " << c;
}

TEST_F(GarmentsTest, BagHolderFollowsTheLastTwoCharacters) {
    for (const auto& m : (*garments_)["models"]) {
        if (m["kind"] != "bag") continue;
        const std::string n = m["name"].get<std::string>(), end = n.substr(n.size() - 2);
        const bool shoulder = end == "09" || end == "10" || end == "11";
        EXPECT_EQ(m["shape"]["holder"], shoulder ? "HolderTorbicaRame" : "HolderTorbicaRuka") << n;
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
            EXPECT_GT(lo.x + hi.x, 0) << m["name"] << ": the left one is on her left";
        } else {
            EXPECT_GT(g.main.triangleCount(), 50u) << m["name"];
        }
    }
}

// Pixels where hiding the covered parts lets the eye go deeper than the
// garment: the garment leaves part of what it hides uncovered.
int holePixels(const Mesh& garment, const std::vector<std::string>& covers, const std::map<std::string, Mesh>& parts, float yaw) {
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
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] < 1e29f && b[i] > a[i] + 0.02f) ++holes;
    return holes;
}

TEST_F(GarmentsTest, ClothesCoverEveryPartTheyHide) {
    for (const auto& m : (*garments_)["models"]) {
        if (m["covers"].empty()) continue;
        const GarmentGeometry g = buildGarment(*body_, m, *model_);
        Mesh mesh = g.main;
        if (g.pair) { mesh = g.left; mesh.append(g.right); }
        const auto covers = m["covers"].get<std::vector<std::string>>();
        for (float yaw : {0.f, 1.5708f, 3.1416f, -1.5708f})
            EXPECT_LE(holePixels(mesh, covers, *parts_, yaw), 8) << m["name"] << " seen at yaw " << yaw;
    }
}

}  // namespace
}  // namespace cg
