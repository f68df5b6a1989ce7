// The side panels as the shipped scene lays them out with the generated art:
// every category button lies on the left panel's card, no two of its buttons
// overlap, every take-off button (where its clip puts it) lies on the tray's
// card, nothing else of the right-hand panel under the tray, and the tray on
// screen above the item strip.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "tools/contentgen/ui_art.hpp"

namespace cg {
namespace {

using nlohmann::json;

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
    // Sharing an edge (to float precision) is not overlapping.
    bool overlaps(const Box& o) const {
        const float e = 1e-4f;
        return x0 < o.x1 - e && o.x0 < x1 - e && y0 < o.y1 - e && o.y0 < y1 - e;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

json readJson(const std::string& rel) {
    std::ifstream f(std::string(ATELIER_SOURCE_DIR) + "/" + rel);
    return json::parse(f);
}

const json& children(const json& o) {
    static const json none = json::array();
    return o.contains("children") ? o["children"] : none;
}

const json* child(const json& o, const std::string& name) {
    for (const auto& c : children(o))
        if (c["name"] == name) return &c;
    return nullptr;
}

const json* findIn(const json& list, const std::string& name) {
    for (const auto& o : list) {
        if (o["name"] == name) return &o;
        if (const json* r = findIn(children(o), name)) return r;
    }
    return nullptr;
}

const json& component(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error(o["name"].get<std::string>() + " has no " + type);
}

// Where a picture is at least `alpha` opaque, as fractions of its width and
// height (y down).
Box opaque(const Image& img, float alpha) {
    Box b;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (img.at(x, y).a >= alpha) {
                b.x0 = std::min(b.x0, float(x) / img.w);
                b.x1 = std::max(b.x1, float(x + 1) / img.w);
                b.y0 = std::min(b.y0, float(y) / img.h);
                b.y1 = std::max(b.y1, float(y + 1) / img.h);
            }
    return b;
}

// That part of a sprite of `size` centred at (x, y), y up.
Box placed(const Box& part, float x, float y, const json& size) {
    const float w = size[0], h = size[1];
    return {x - w / 2 + part.x0 * w, y + h / 2 - part.y1 * h, x - w / 2 + part.x1 * w, y + h / 2 - part.y0 * h};
}

Image panelArt(const json& ui, const std::string& name) {
    const auto& s = ui["panels"]["names"][name];
    return drawPanel(name, s[0], s[1]);
}

// The last key of a clip's curve for `path` and `property`.
float lastKey(const json& clip, const std::string& path, const std::string& property) {
    for (const auto& c : clip["curves"])
        if (c.value("path", "") == path && c["property"] == property) return c["keys"].back()[1];
    ADD_FAILURE() << "no " << property << " curve for " << path;
    return 0;
}

TEST(InterfaceLayout, ButtonsLieOnTheirBackingsAndClearOfEachOther) {
    const json scene = readJson("content/Scene/Atelier.json"), ui = readJson("content/params/ui.json");
    const json* left = findIn(scene["objects"], "LeftMain");
    ASSERT_TRUE(left);
    const int icon = ui["icons"].value("size", 128);

    const json& panel = *child(*left, "Pozadina kategorija");
    const Box card = placed(opaque(panelArt(ui, "category_bar"), 0.5f), panel["position"][0], panel["position"][1],
                            component(panel, "SpriteRenderer")["size"]);
    const Box disc = opaque(panelArt(ui, "category_button"), 0.5f);
    for (int i = 0; i < 10; ++i) {
        const json& b = *child(*left, "Category_" + std::to_string(i));
        const Box at = placed(disc, b["position"][0], b["position"][1], component(b, "SpriteRenderer")["size"]);
        EXPECT_TRUE(at.inside(card)) << "Category_" << i << " " << at << " outside the panel's card " << card;
    }

    // No two buttons of the left panel overlap.
    std::vector<std::pair<std::string, Box>> buttons;
    for (const auto& o : children(*left))
        for (const auto& c : o.value("components", json::array()))
            if (c["type"] == "BoxCollider") buttons.push_back({o["name"], placed(Box{0, 0, 1, 1}, o["position"][0], o["position"][1], c["size"])});
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(buttons[i].second.overlaps(buttons[j].second)) << buttons[i].first << " overlaps " << buttons[j].first;

    // The take-off tray hangs from the right-hand panel, whose holder is
    // pinned 0.45 inside the screen's right edge.
    const json* right = findIn(scene["objects"], "Desni panel holder");
    ASSERT_TRUE(right);
    ASSERT_TRUE(child(*right, "Reset dugmici")) << "the take-off tray is not on the right-hand panel";
    const json& reset = *child(*right, "Reset dugmici");
    const float gx = reset["position"][0], gy = reset["position"][1];
    const json& clip = component(reset, "Animation")["clips"][0];
    const json& backing = *child(reset, "Pozadina dugmica");
    const Box tray = placed(opaque(panelArt(ui, "takeoff_tray"), 0.5f), gx + backing["position"][0].get<float>(),
                            gy + backing["position"][1].get<float>(), component(backing, "SpriteRenderer")["size"]);
    for (const char* n : {"11", "12", "13", "14"}) {
        const std::string name = std::string("DUGMICI vaderov malecki_") + n;
        const json& b = *child(reset, name);
        const std::string art = component(b, "SpriteRenderer")["sprite"].get<std::string>().substr(3);
        const Box at = placed(opaque(drawIcon(art, icon), 0.5f), gx + lastKey(clip, name, "position.x"),
                              gy + lastKey(clip, name, "position.y"), component(b, "SpriteRenderer")["size"]);
        EXPECT_TRUE(at.inside(tray)) << name << " " << at << " outside the tray's card " << tray;
    }
    // Nothing else the right-hand panel shows (outside photo mode) lies under it.
    std::function<void(const json&, float, float)> visit = [&](const json& o, float x, float y) {
        if (o["name"] == "Reset dugmici" || !o.value("active", true)) return;
        if (o.contains("scale") && o["scale"][0] == 0) return;
        x += o.value("position", json::array({0, 0, 0}))[0].get<float>();
        y += o.value("position", json::array({0, 0, 0}))[1].get<float>();
        for (const auto& c : o.value("components", json::array())) {
            if (c["type"] == "SpriteRenderer") {
                EXPECT_FALSE(placed(Box{0, 0, 1, 1}, x, y, c["size"]).overlaps(tray)) << o["name"] << " under the tray " << tray;
            }
        }
        for (const auto& ch : children(o)) visit(ch, x, y);
    };
    for (const auto& o : children(*right)) visit(o, 0, 0);

    // The UI camera shows 2 x its orthographic size in height; the strip's
    // viewport is the bottom 27.5 % of the screen.
    const json* cam = findIn(scene["objects"], "Main Camera");
    const float half = component(*cam, "Camera")["orthographicSize"];
    EXPECT_GT(tray.y0, -half + 0.275f * 2 * half) << "the tray stays above the strip";
    EXPECT_LT(tray.x1, 0.45f) << "the tray stays on screen";
}

}  // namespace
}  // namespace cg
