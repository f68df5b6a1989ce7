// Hair and accessories where they belong on her: seen through the software
// rasteriser from the front and turned, with the body's own landmarks.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/hair_lock.hpp"
#include "tools/contentgen/raster.hpp"

namespace cg {
namespace {

nlohmann::json readParams(const char* file) {
    std::ifstream f(std::string(ATELIER_SOURCE_DIR) + "/content/params/" + file);
    return nlohmann::json::parse(f);
}

class AccessoriesTest : public ::testing::Test {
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
    static nlohmann::json* garments_;
    static nlohmann::json* model_;
    static Body* body_;
    static std::map<std::string, Mesh>* parts_;
};
nlohmann::json* AccessoriesTest::garments_ = nullptr;
nlohmann::json* AccessoriesTest::model_ = nullptr;
Body* AccessoriesTest::body_ = nullptr;
std::map<std::string, Mesh>* AccessoriesTest::parts_ = nullptr;

// Pixels of `item` that are nearer than everything in `scene` (the item in
// front), in a view of `centre` +- half at `yaw`.
int visiblePixels(const std::vector<const Mesh*>& scene, const Mesh& item, vec3 centre, float half, float yaw) {
    auto depth = [&](bool withItem) {
        Raster r(200, 200, centre, half, yaw);
        r.clear(Image(200, 200));
        for (const Mesh* m : scene) r.draw(*m, glm::mat4(1), [](int, vec2) { return vec4(1); });
        if (withItem) r.draw(item, glm::mat4(1), [](int, vec2) { return vec4(1); });
        return r.depth();
    };
    const auto a = depth(false), b = depth(true);
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += b[i] < a[i] - 1e-4f;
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
// views with every hair style: the hair runs behind the ears.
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
                EXPECT_GE(visiblePixels({&head, &hair}, ear, at, 0.14f, yaw), 0.7f * bare)
                    << e["name"] << " under " << h["name"] << " at yaw " << yaw;
            }
        }
    }
}

}  // namespace
}  // namespace cg
