// A screen that changes shape while the studio is open (a phone turned, a
// window resized) lays the studio out as one that started in that shape:
// the side panels, the bar's buttons, the strip's tiles and the open looks
// panel end where a fresh start puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "tests/support/studio_run.hpp"

namespace {

struct Turn {
    const char* name;
    int w0, h0, w1, h1;
};

void PrintTo(const Turn& t, std::ostream* os) { *os << t.name; }

const Turn kTurns[] = {
    {"desktop_to_upright_phone", 1280, 720, 390, 844},
    {"upright_phone_to_its_side", 390, 844, 844, 390},
    {"upright_phone_to_four_by_three", 390, 844, 1024, 768},
};

const char* const kEnter = "frames 5\ntap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 1\n";
const char* const kOpen = "tap \"Category_1\"\nseconds 2\ntap \"Looks\"\nseconds 1\n";

// Screen centres of the buttons, a tile and the looks panel's close button,
// each named with its axis.
std::vector<std::pair<std::string, float>> layoutOf(testsupport::StudioRun& run) {
    eng::Scene& scene = run.world().scene();
    auto* ui = scene.find("Main Camera")->getComponent<eng::Camera>();
    auto* strip = scene.find("scroll_Camera")->getComponent<eng::Camera>();
    std::vector<std::pair<std::string, float>> out;
    const char* const names[] = {"Back", "Undo", "Redo", "Randomise", "Looks", "Category_0", "Category_9",
                                 "ScreenShot", "Looks close", "item0_0", "item0_3"};
    for (const char* n : names) {
        eng::GameObject* o = scene.find(n);
        auto* c = o ? o->getComponent<eng::BoxCollider>() : nullptr;
        if (!c) {
            ADD_FAILURE() << n << " is not shown";
            continue;
        }
        eng::Vec3 mn, mx;
        c->worldBounds(mn, mx);
        const eng::Camera* cam = std::string(n).rfind("item", 0) == 0 ? strip : ui;
        const eng::Vec3 p = cam->worldToScreenPoint((mn + mx) * 0.5f);
        out.push_back({std::string(n) + " x", p.x});
        out.push_back({std::string(n) + " y", p.y});
    }
    return out;
}

class StudioTurn : public ::testing::TestWithParam<Turn> {};

TEST_P(StudioTurn, LaysOutAsAFreshStartInTheNewShape) {
    const Turn& t = GetParam();
    testsupport::StudioRun turned("null", ATELIER_BUILT_CONTENT, t.w0, t.h0);
    ASSERT_TRUE(turned.ok()) << turned.error();
    ASSERT_EQ(turned.script(kEnter), "");
    turned.world().setScreenSize(t.w1, t.h1);
    turned.frames(2);
    ASSERT_EQ(turned.script(kOpen), "");

    testsupport::StudioRun fresh("null", ATELIER_BUILT_CONTENT, t.w1, t.h1);
    ASSERT_TRUE(fresh.ok()) << fresh.error();
    ASSERT_EQ(fresh.script(kEnter), "");
    ASSERT_EQ(fresh.script(kOpen), "");

    const auto a = layoutOf(turned), b = layoutOf(fresh);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i].second, b[i].second, 1.0f) << a[i].first;
}

INSTANTIATE_TEST_SUITE_P(Turns, StudioTurn, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
