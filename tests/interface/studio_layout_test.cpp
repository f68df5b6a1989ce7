// The shipped studio at the screen shapes it is played at (4:3, 16:9, 21:9,
// phones held upright and on their side, a tablet held upright): in the full view and in every
// close-up the camera glides to, the part of her the view frames (the item
// just put on; her whole figure in the full view and with the looks panel
// open) is not covered by the side panels, Undo and Redo, the take-off tray
// or the looks panel beyond a small margin; the studio's buttons lie on
// screen, clear of each other and of the item strip (drawn over them), and
// the open looks panel's buttons lie on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/world/world.hpp"
#include "game/scene/main_class.hpp"
#include "tests/support/studio_run.hpp"

namespace {

using eng::GameObject;
using eng::Vec3;

struct Shape {
    const char* name;
    int w, h;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape kShapes[] = {
    {"four_by_three", 1024, 768}, {"sixteen_by_nine", 1280, 720}, {"twenty_one_by_nine", 2520, 1080},
    {"phone_upright", 390, 844},  {"phone_narrow", 360, 800},     {"phone_tall", 412, 915},
    {"phone_on_its_side", 844, 390}, {"tablet_upright", 768, 1024},
};

// Each view leads on from the one before. `layers` are the model layers of
// what the view frames (the item it puts on; the hair too where the camera
// frames her head), -1 for her whole figure; `upper` the share of that part,
// from its top, that the view frames (the bottoms' close-up frames hips and
// thighs, and long trousers run on below it).
struct View {
    const char* name;
    const char* script;
    std::vector<int> layers;
    float upper = 1;
    bool looksOpen = false;
};

const View kViews[] = {
    {"full view", "tap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\n", {-1}},
    {"looks open", "tap \"Looks\"\n", {-1}, 1, true},
    {"hair", "tap \"Looks close\"\nseconds 0.5\ntap \"Category_6\"\nseconds 1.5\ntap \"item0_1\"\n", {0}},
    {"bag", "tap \"Category_4\"\nseconds 1.5\ntap \"item0_0\"\n", {4}},
    {"accessory 6", "tap \"item0_1\"\n", {6}},
    {"accessory 7", "tap \"item0_2\"\n", {7, 0}},
    {"glasses", "tap \"item0_3\"\n", {8, 0}},
    {"make-up", "tap \"Category_7\"\nseconds 1.5\ntap \"item0_1\"\n", {0}},
    {"top", "tap \"Category_1\"\nseconds 1.5\ntap \"item0_1\"\n", {1}},
    {"bottoms", "tap \"Category_3\"\nseconds 1.5\ntap \"item0_1\"\n", {2}, 0.5f},
    {"shoes", "tap \"Category_5\"\nseconds 1.5\ntap \"item0_1\"\n", {5}},
    {"dress", "tap \"Category_0\"\nseconds 1.5\ntap \"item0_1\"\n", {3}},
};

// A panel may lie over this share of the framed part's vertices (its
// edge), no more.
constexpr double kSmallShare = 0.01;

// What may never cover the framed part.
std::vector<std::string> coverNames() {
    std::vector<std::string> n = {"Pozadina kategorija", "Back", "InAppGet_Button1", "Undo", "Redo", "Randomise",
                                  "Looks", "ScreenShot", "Pozadina novca", "Pozadina dugmica"};
    for (int i = 0; i < 10; ++i) n.push_back("Category_" + std::to_string(i));
    return n;
}

// The looks panel's own buttons, over the studio while it is open.
const char* const kPanelButtons[] = {"Looks tab", "Closet tab", "Looks close", "Looks save"};

// The buttons (and the wallet) that must lie on screen and clear of each other.
std::vector<std::string> buttonNames() {
    std::vector<std::string> n = {"Back", "InAppGet_Button1", "Undo", "Redo", "Randomise", "Looks", "ScreenShot",
                                  "Pozadina novca"};
    for (int i = 0; i < 10; ++i) n.push_back("Category_" + std::to_string(i));
    for (int i = 11; i <= 14; ++i) n.push_back("DUGMICI vaderov malecki_" + std::to_string(i));
    return n;
}

struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(float x, float y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    bool empty() const { return !(x1 > x0 && y1 > y0); }
    bool contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
    bool overlaps(const Rect& o) const { return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f; }
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "[" << int(r.x0) << "," << int(r.y0) << " .. " << int(r.x1) << "," << int(r.y1) << "]";
}

// The screen rect of a world box through a camera.
Rect project(const eng::Camera& cam, const Vec3& mn, const Vec3& mx) {
    Rect r;
    for (int i = 0; i < 8; ++i) {
        const Vec3 p = cam.worldToScreenPoint(Vec3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z));
        r.add(p.x, p.y);
    }
    return r;
}

bool shown(const GameObject& o) {
    const Vec3 s = o.lossyScale();
    return o.activeInHierarchy() && std::abs(s.x) > 1e-4f && std::abs(s.y) > 1e-4f;
}

class StudioLayout : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        run_ = std::make_unique<testsupport::StudioRun>("null", ATELIER_BUILT_CONTENT, GetParam().w, GetParam().h);
        ASSERT_TRUE(run_->ok()) << run_->error();
        ASSERT_EQ(run_->script("frames 5\n"), "");
        eng::Scene& scene = run_->world().scene();
        ui_ = scene.find("Main Camera")->getComponent<eng::Camera>();
        view_ = scene.find("Main Camera2")->getComponent<eng::Camera>();
        strip_ = scene.find("scroll_Camera")->getComponent<eng::Camera>();
        main_ = scene.find("Main Camera")->getComponent<MainClass>();
        ASSERT_TRUE(ui_ && view_ && strip_ && main_);
        // Every object the layout names for this shape is there.
        for (const auto& line : eng::Log::lines()) EXPECT_EQ(line.find("ShapeLayout"), std::string::npos) << line;
    }

    GameObject* find(const std::string& name) { return run_->world().scene().find(name); }

    // The screen rect of a shown sprite (or, with `collider`, of its box), empty when hidden.
    Rect screenRect(const std::string& name, bool collider) {
        GameObject* o = find(name);
        Rect r;
        if (!o || !shown(*o)) return r;
        Vec3 mn, mx;
        if (collider) {
            auto* c = o->getComponent<eng::BoxCollider>();
            if (!c) return r;
            c->worldBounds(mn, mx);
        } else {
            auto* s = o->getComponent<eng::SpriteRenderer>();
            if (!s || !s->enabled()) return r;
            s->worldBounds(mn, mx);
        }
        return project(*ui_, mn, mx);
    }

    // Every vertex of the meshes under `o` that are drawn, in the world.
    static void worldPoints(const GameObject& o, std::vector<Vec3>& out) {
        if (!o.activeInHierarchy()) return;
        if (auto* mr = o.getComponent<eng::MeshRenderer>(); mr && mr->enabled() && mr->mesh) {
            const eng::Mat4 m = o.localToWorld();
            for (const Vec3& p : mr->mesh->positions) out.emplace_back(m * eng::Vec4(p, 1));
        }
        for (const auto& ch : o.children()) worldPoints(*ch, out);
    }

    // The framed part on screen: the upper share of each layer's object.
    std::vector<eng::Vec2> framed(const View& v, float upper) {
        std::vector<eng::Vec2> pts;
        for (int layer : v.layers) {
            GameObject* part = layer < 0 ? find("Devojka_Telo_Smooth_Renamed")
                                         : main_->listGameObject.at(static_cast<size_t>(layer));
            std::vector<Vec3> world;
            if (part) worldPoints(*part, world);
            float lo = 1e9f, hi = -1e9f;
            for (const Vec3& p : world) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
            for (const Vec3& p : world) {
                const Vec3 s = view_->worldToScreenPoint(p);
                if (s.z > 0 && p.y >= hi - upper * (hi - lo)) pts.emplace_back(s.x, s.y);
            }
        }
        return pts;
    }

    // Names of what covers more than a small margin of the framed part.
    std::string covering(const View& v) {
        // On an upright phone there is no room beside her: the open looks
        // panel lies over the bar and her lower legs, her upper body clear.
        const bool upright = GetParam().w < GetParam().h;
        const std::vector<eng::Vec2> pts = framed(v, v.looksOpen && upright ? 0.6f : v.upper);
        if (pts.empty()) return "nothing of the framed part is drawn";
        std::vector<std::pair<std::string, Rect>> covers;
        for (const auto& n : coverNames()) covers.push_back({n, screenRect(n, false)});
        if (v.looksOpen) covers.push_back({"Looks panel", screenRect("Looks panel", false)});
        std::ostringstream out;
        for (const auto& [name, rect] : covers) {
            if (rect.empty()) continue;
            const auto n = std::count_if(pts.begin(), pts.end(), [&](const eng::Vec2& p) { return rect.contains(p.x, p.y); });
            if (n > kSmallShare * pts.size()) out << name << " " << rect << " covers " << n << " of " << pts.size() << " points; ";
        }
        if (!out.str().empty()) {
            Rect all;
            for (const auto& p : pts) all.add(p.x, p.y);
            out << "the framed part spans " << all;
        }
        return out.str();
    }

    bool onScreen(const Rect& r) const {
        return r.x0 >= -0.5f && r.y0 >= -0.5f && r.x1 <= GetParam().w + 0.5f && r.y1 <= GetParam().h + 0.5f;
    }

    std::string buttonFaults() {
        std::vector<std::pair<std::string, Rect>> buttons;
        for (const auto& n : buttonNames()) {
            const Rect r = screenRect(n, n != "Pozadina novca");
            if (!r.empty()) buttons.push_back({n, r});
        }
        const eng::Rect sp = strip_->pixelRect();
        const Rect strip{sp.x, sp.y, sp.x + sp.width, sp.y + sp.height};
        std::ostringstream out;
        if (!onScreen(strip)) out << "the item strip " << strip << " leaves the screen; ";
        for (size_t i = 0; i < buttons.size(); ++i) {
            const Rect& r = buttons[i].second;
            if (!onScreen(r)) out << buttons[i].first << " " << r << " leaves the screen; ";
            if (r.overlaps(strip)) out << buttons[i].first << " " << r << " lies under the item strip " << strip << "; ";
            for (size_t j = i + 1; j < buttons.size(); ++j)
                if (r.overlaps(buttons[j].second)) out << buttons[i].first << " " << r << " overlaps " << buttons[j].first << " " << buttons[j].second << "; ";
        }
        for (const char* n : kPanelButtons) {
            const Rect r = screenRect(n, true);
            if (!r.empty() && !onScreen(r)) out << n << " " << r << " leaves the screen; ";
        }
        return out.str();
    }

    std::unique_ptr<testsupport::StudioRun> run_;
    eng::Camera* ui_ = nullptr;
    eng::Camera* view_ = nullptr;
    eng::Camera* strip_ = nullptr;
    MainClass* main_ = nullptr;
};

// Each view is checked every half second while the camera glides in and
// when it has arrived (12 s, the longest glide). On an upright phone the bars lie across the
// whole width above and below her and the camera's way to a close-up takes
// her through them: there only the view it arrives at counts.
TEST_P(StudioLayout, NothingCoversTheFramedPartAndButtonsStayClear) {
    const bool upright = GetParam().w < GetParam().h;
    for (const View& v : kViews) {
        ASSERT_EQ(run_->script(v.script), "") << v.name;
        for (int step = 1; step <= 24; ++step) {
            ASSERT_EQ(run_->script("seconds 0.5\n"), "");
            if (!upright || step == 24) {
                EXPECT_EQ(covering(v), "") << GetParam().name << ", " << v.name << ", " << step * 0.5f << " s in";
            }
        }
        ASSERT_EQ(run_->script("expect game.RotateGirl.moving == false\n"), "") << v.name;
        EXPECT_EQ(buttonFaults(), "") << GetParam().name << ", " << v.name;
    }
}

// The intro's buttons (Play, the language flag, the privacy shield) are whole
// on screen and apart at every shape, so a phone held upright can change the
// language before playing.
TEST_P(StudioLayout, TheIntroButtonsAreOnScreenAndApart) {
    auto* intro = find("Camera intro")->getComponent<eng::Camera>();
    ASSERT_TRUE(intro);
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const char* n : {"Interfejs splash ekran_1", "ButtonLanguage", "PrivacyPolicy"}) {
        GameObject* o = find(n);
        auto* c = o ? o->getComponent<eng::BoxCollider>() : nullptr;
        ASSERT_TRUE(c && shown(*o)) << n;
        Vec3 mn, mx;
        c->worldBounds(mn, mx);
        buttons.push_back({n, project(*intro, mn, mx)});
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(onScreen(buttons[i].second)) << GetParam().name << ": " << buttons[i].first << " " << buttons[i].second;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second)) << GetParam().name << ": " << buttons[i].first << " overlaps " << buttons[j].first;
    }
}

// In photo mode the side panel has left the screen (Undo and Redo with it)
// and the photo buttons lie on screen, clear of each other and the wallet.
TEST_P(StudioLayout, PhotoModeButtonsAreOnScreenAndTheSidePanelIsGone) {
    ASSERT_EQ(run_->script("tap \"Interfejs splash ekran_1\"\nwait \"Camera intro\" inactive 5\nseconds 1\n"
                           "tap \"ScreenShot\"\nseconds 2\n"), "");
    for (const auto& n : coverNames()) {
        if (n == "ScreenShot" || n == "Pozadina novca" || n == "Pozadina dugmica") continue;
        const Rect r = screenRect(n, false);
        EXPECT_TRUE(r.empty() || r.x1 <= 0.5f || r.x0 >= GetParam().w - 0.5f) << GetParam().name << ": " << n << " " << r << " still on screen";
    }
    std::vector<std::pair<std::string, Rect>> buttons;
    for (const char* n : {"ScreenShotClose", "CameraPlay", "Interfejs splash ekran_3", "Interfejs splash ekran_6", "Flash dugme",
                          "HolderTutorialGesture", "Pozadina dugme1", "Pozadina dugme002", "Pozadina dugme003", "Pozadina novca"}) {
        const Rect r = screenRect(n, false);
        if (!r.empty()) buttons.push_back({n, r});
    }
    ASSERT_GE(buttons.size(), 8u) << GetParam().name;
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_TRUE(onScreen(buttons[i].second)) << GetParam().name << ": " << buttons[i].first << " " << buttons[i].second;
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second))
                << GetParam().name << ": " << buttons[i].first << " " << buttons[i].second << " overlaps " << buttons[j].first << " " << buttons[j].second;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StudioLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
