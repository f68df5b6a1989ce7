// Every generated model within its layer's triangle budget, and the most
// expensive outfit she can wear within the dressed figure's.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/contentgen/budget.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/models.hpp"
#include "tests/tools/contentgen/shipped_body_fixture.hpp"

namespace cg {
namespace {

// A garment boiled down to the numbers the budgets need; its geometry is dropped once the
// triangles are counted.
struct Built {
    std::string name;
    int layer = 0;
    int triangles = 0;
    std::set<std::string> covers;
};

// A pair keeps its pieces in left and right, so both are added to main and shoes count in full.
int trianglesOf(const GarmentGeometry& g) {
    return int(g.main.triangleCount() + g.left.triangleCount() + g.right.triangleCount());
}

class BudgetTest : public ShippedBodyTest {
protected:
    // This hides the base's function of the same name, so it has to call that one first: the
    // garment list, body and parameters read below come from there. The models are built once here
    // and shared by the tests, which only read them.
    static void SetUpTestSuite() {
        ShippedBodyTest::SetUpTestSuite();
        models_ = new std::vector<Built>;
        for (const auto& m : (*garments_)["models"]) {
            Built b{m["name"].get<std::string>(), m["layer"].get<int>(), trianglesOf(buildGarment(*body_, m, *model_)), {}};
            for (const auto& c : m["covers"]) b.covers.insert(c.get<std::string>());
            models_->push_back(std::move(b));
        }
    }
    static void TearDownTestSuite() {
        delete models_;
        models_ = nullptr;
        ShippedBodyTest::TearDownTestSuite();
    }
    // The pointers lead into the shared vector, so they hold as long as nothing is added to it
    // after the suite's setup.
    static std::vector<const Built*> ofLayer(int layer) {
        std::vector<const Built*> out;
        for (const auto& m : *models_)
            if (m.layer == layer) out.push_back(&m);
        return out;
    }
    // Triangles of the body parts still showing under an outfit; an empty set gives the whole
    // body.
    static int bareBody(const std::set<std::string>& covered) {
        int n = 0;
        for (const auto& [name, mesh] : *parts_)
            if (!covered.count(name)) n += int(mesh.triangleCount());
        return n;
    }
    static inline std::vector<Built>* models_ = nullptr;
};

TEST_F(BudgetTest, EveryModelIsWithinItsLayersBudget) {
    // Without this an empty or cut-off garment list would pass, as the loop would have little to
    // check.
    ASSERT_GT(models_->size(), 90u);
    for (const auto& m : *models_) {
        EXPECT_GT(m.triangles, 0) << m.name;
        EXPECT_LE(m.triangles, layerTriangleBudget(m.layer)) << m.name << " of layer " << m.layer;
    }
}

TEST_F(BudgetTest, BodyHeadAndPedestalAreWithinTheirBudgets) {
    int body = 0;
    // The head is one of the parts, so it counts in this sum and again against its own budget
    // below.
    for (const auto& [name, mesh] : *parts_) body += int(mesh.triangleCount());
    EXPECT_LE(body, kBodyTriangles);
    EXPECT_LE(int(parts_->at("Glava").triangleCount()), kHeadTriangles);
    EXPECT_LE(int(buildPedestal(*model_).triangleCount()), kPedestalTriangles);
}

// Clothes and shoes hide the body parts they cover, so the dearest outfit
// is searched over every top with every bottom (or a dress alone) and every
// pair of shoes; hair, bag, belt and the two accessory layers cover nothing
// and add their dearest model each.
TEST_F(BudgetTest, TheDearestDressedFigureIsWithinItsTotal) {
    int others = 0;
    for (int layer : {0, 4, 6, 7, 8}) {
        int most = 0;
        for (const Built* m : ofLayer(layer)) {
            EXPECT_TRUE(m->covers.empty()) << m->name << " hides body parts: search its layer with the clothes";
            most = std::max(most, m->triangles);
        }
        others += most;
    }
    // With 3 tops, 4 bottoms and 2 dresses this holds 3 * 4 + 2 = 14 sets of clothes, and each is
    // then tried with every pair of shoes.
    std::vector<std::vector<const Built*>> wear;
    for (const Built* top : ofLayer(1))
        for (const Built* bottom : ofLayer(2)) wear.push_back({top, bottom});
    for (const Built* dress : ofLayer(3)) wear.push_back({dress});
    ASSERT_FALSE(wear.empty());
    int dearest = 0;
    std::string which;
    for (const auto& clothes : wear)
        for (const Built* shoes : ofLayer(5)) {
            std::vector<const Built*> outfit = clothes;
            outfit.push_back(shoes);
            // A set, so that a part hidden by two garments is taken off the body once.
            std::set<std::string> covered;
            int n = others;
            std::string names;
            for (const Built* m : outfit) {
                covered.insert(m->covers.begin(), m->covers.end());
                n += m->triangles;
                names += m->name + " ";
            }
            // The skin has to be counted per outfit: a garment of 3000 triangles that hides 2000
            // of the body adds 1000, less than one of 1500 that hides nothing. Picking the dearest
            // garment of each layer could therefore miss the dearest outfit.
            n += bareBody(covered);
            if (n > dearest) dearest = n, which = names;
        }
    EXPECT_LE(dearest, kDressedFigureTriangles) << "dressed in " << which << "and the dearest hair, bag, belt and accessories";
}

}  // namespace
}  // namespace cg
