#include <gtest/gtest.h>

#include "tests/tools/contentgen/shipped_body_fixture.hpp"
#include "tools/contentgen/body_warp.hpp"
#include "tools/contentgen/models.hpp"

namespace cg {
namespace {

class FigureWarpTest : public ShippedBodyTest {
protected:
    static FigureWarp shipped() { return FigureWarp::fromParams(*model_); }
    static float key(const char* name) { return (*model_)["keyPoints"][name].get<float>(); }
};

vec3 extent(const Mesh& m) {
    vec3 lo, hi;
    m.bounds(lo, hi);
    return hi - lo;
}

TEST(FigureWarp, WithoutProportionsNothingMoves) {
    const FigureWarp w = FigureWarp::fromParams(nlohmann::json::object());
    for (const vec3 p : {vec3(0.1f, 0.3f, 0.02f), vec3(-0.05f, 1.5f, 0.04f), vec3(0.02f, 1.7f, 0.1f)}) {
        EXPECT_LT(glm::length(w.point(p) - p), 1e-6f);
        EXPECT_LT(glm::length(w.normal(p, vec3(0, 0.6f, 0.8f)) - vec3(0, 0.6f, 0.8f)), 1e-5f);
    }
}

// The shipped figure in fashion-illustration proportions: about nine heads
// tall with the crotch at half her height or a little above, arms to
// mid-thigh, and her height and soles where they were.
TEST_F(FigureWarpTest, GivesTheShippedFigureLongLegsAndASmallerHead) {
    const FigureWarp w = shipped();
    const float top = w.height(key("headTop"));
    EXPECT_NEAR(top, key("headTop"), 1e-3f);
    EXPECT_NEAR(w.height(0), 0, 1e-6f);
    const float heads = top / (top - w.height(key("chin")));
    EXPECT_GT(heads, 8.5f);
    EXPECT_LT(heads, 9.2f);
    const float crotch = w.height(key("crotch")) / top;
    EXPECT_GT(crotch, 0.495f);
    EXPECT_LT(crotch, 0.53f);
    // Slim arms: the hanging hand's finger tips reach the middle of her thigh.
    const Limb& hand = body_->hand(1);
    const float tips = w.point(body_->limbCentre(hand, hand.yBottom)).y;
    EXPECT_NEAR(tips, 0.5f * (w.height(key("crotch")) + w.height(key("knees"))), 0.04f);
    // A longer neck between the shoulders and the chin, for her height.
    const float neck = (w.height(key("chin")) - w.height(key("shoulders"))) / top;
    EXPECT_GT(neck, 1.1f * (key("chin") - key("shoulders")) / key("headTop"));
}

// The feet and the head change size but not shape: the stretch stays
// between the ankles and the hips, the head's scale is the same every way.
TEST_F(FigureWarpTest, KeepsTheShapeOfTheFeetAndOfTheHead) {
    const FigureWarp w = shipped();
    const float overall = w.overallScale();
    EXPECT_LT(overall, 0.97f);
    for (const char* part : {"Noga_Stopalo_Levo", "Noga_Stopalo_Desno"}) {
        Mesh m = parts_->at(part);
        const vec3 before = extent(m);
        w.apply(m);
        const vec3 ratio = extent(m) / before;
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(ratio[a], overall, 0.005f) << part << " axis " << a;
    }
    std::vector<vec3> skull;   // the head above the jaw
    for (const vec3& p : parts_->at("Glava").pos)
        if (p.y > 1.6f) skull.push_back(p);
    ASSERT_GT(skull.size(), 100u);
    Mesh before, after;
    for (const vec3& p : skull) {
        before.addVertex(p, vec3(0), vec2(0));
        after.addVertex(w.point(p), vec3(0), vec2(0));
    }
    const vec3 ratio = extent(after) / extent(before);
    EXPECT_LT(ratio.x, 0.985f * overall);   // smaller for her height
    EXPECT_NEAR(ratio.y, ratio.x, 0.002f);
    EXPECT_NEAR(ratio.z, ratio.x, 0.002f);
}

// Normals are carried as normals: at points in every band of the map a
// carried normal stays at right angles to the carried surface, and the map
// never folds space over (heights keep their order, no mirrored volume).
TEST_F(FigureWarpTest, CarriesNormalsAtRightAnglesToTheCarriedSurface) {
    const FigureWarp w = shipped();
    const std::vector<vec3> normals = {glm::normalize(vec3(0.3f, 0.8f, 0.5f)), glm::normalize(vec3(-0.7f, -0.4f, 0.6f)),
                                       vec3(0, 1, 0), glm::normalize(vec3(0.2f, 0.1f, -1))};
    for (float y = 0.02f; y < 1.85f; y += 0.0137f) {
        for (const vec3& n : normals) {
            const vec3 p(0.09f, y, 0.06f);
            const vec3 t1 = glm::normalize(glm::cross(n, vec3(1, 0, 0)));
            const vec3 t2 = glm::cross(n, t1);
            const float e = 1e-3f;
            const vec3 a = w.point(p + e * t1) - w.point(p - e * t1), b = w.point(p + e * t2) - w.point(p - e * t2);
            const vec3 m = w.normal(p, n);
            EXPECT_LT(std::abs(glm::dot(m, glm::normalize(a))), 2e-3f) << "y " << y;
            EXPECT_LT(std::abs(glm::dot(m, glm::normalize(b))), 2e-3f) << "y " << y;
            EXPECT_GT(glm::dot(m, glm::cross(a, b)), 0) << "turned inside out at y " << y;
        }
        EXPECT_GT(glm::determinant(w.jacobian(vec3(0.05f, y, 0))), 0.5f) << "y " << y;
        EXPECT_LT(w.height(y), w.height(y + 0.0137f)) << "y " << y;
    }
}

// Bags are rigid things in her hand: the holders move as the points of the
// body they sit on, and a bag keeps its shape, scaled with her.
TEST_F(FigureWarpTest, BagsKeepTheirShapeAndTheirHoldersStayInHerHands) {
    const FigureWarp w = shipped();
    const auto built = holderPoints(*model_), fitted = holderPoints(*model_, w);
    ASSERT_EQ(built.size(), fitted.size());
    for (size_t i = 0; i < built.size(); ++i) EXPECT_LT(glm::length(fitted[i].position - w.point(built[i].position)), 1e-6f);
    const Body shippedBody(w);
    for (const auto& m : (*garments_)["models"]) {
        if (m["kind"] != "bag") continue;
        const GarmentGeometry raw = buildGarment(*body_, m, *model_), fit = buildFittedGarment(shippedBody, m, *model_);
        const vec3 ratio = extent(fit.main) / extent(raw.main);
        EXPECT_NEAR(ratio.x, ratio.y, 1e-3f) << m["name"];
        EXPECT_NEAR(ratio.x, ratio.z, 1e-3f) << m["name"];
        EXPECT_LT(ratio.x, 1.f) << m["name"];
    }
}

// How much a print is drawn out one way against the other on a triangle:
// the ratio of the singular values of the map from texture to cloth.
float printStretch(const Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const vec3 e1 = m.pos[b] - m.pos[a], e2 = m.pos[c] - m.pos[a];
    const vec2 d1 = m.uv[b] - m.uv[a], d2 = m.uv[c] - m.uv[a];
    const float det = d1.x * d2.y - d1.y * d2.x;
    if (std::abs(det) < 1e-9f) return 1;
    const vec3 ju = (e1 * d2.y - e2 * d1.y) / det, jv = (e2 * d1.x - e1 * d2.x) / det;
    const float p = glm::dot(ju, ju), q = glm::dot(jv, jv), r = glm::dot(ju, jv);
    const float mean = 0.5f * (p + q), spread = std::sqrt(0.25f * (p - q) * (p - q) + r * r);
    return std::sqrt((mean + spread) / std::max(mean - spread, 1e-12f));
}

float meanPrintStretch(const Mesh& m) {
    double sum = 0, weight = 0;
    for (size_t t = 0; t + 2 < m.sub[0].size(); t += 3) {
        const uint32_t a = m.sub[0][t], b = m.sub[0][t + 1], c = m.sub[0][t + 2];
        const double area = glm::length(glm::cross(m.pos[b] - m.pos[a], m.pos[c] - m.pos[a]));
        sum += area * printStretch(m, a, b, c);
        weight += area;
    }
    return weight > 0 ? float(sum / weight) : 1;
}

// Prints keep their proportions on the figure as shipped: the long legs do
// not draw skirts' and trousers' patterns out (the cloth is measured where
// it ends up).
TEST_F(FigureWarpTest, PrintsKeepTheirProportionsOnTheLongerLegs) {
    const Body built, shipped(FigureWarp::fromParams(*model_));
    for (const auto& m : (*garments_)["models"]) {
        const std::string kind = m.value("kind", "");
        if (kind != "skirt" && kind != "trousers" && kind != "dress") continue;
        const GarmentGeometry plain = buildGarment(built, m, *model_), fitted = buildFittedGarment(shipped, m, *model_);
        EXPECT_LT(meanPrintStretch(fitted.main), meanPrintStretch(plain.main) + 0.02f) << m["name"];
    }
}

}  // namespace
}  // namespace cg
