/*
 * Builds a small scrolling strip in a world of its own and drives it by pointer, button and frame
 * steps. SetUp makes a scratch folder; open() writes thumbnail materials into it, puts one test
 * category into Parser, loads a generated scene and starts collecting tapped indexes; fill() then
 * lays out the items. They have to run in that order, because the other helpers go through the
 * world that open() creates. Parser's list is static, so open() replaces it as a whole.
 */
#include "tests/game/scroller/strip_fixture.hpp"

#include <unistd.h>

#include <fstream>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/catalog/parser.hpp"
#include "game/game.hpp"
#include "game/scroller/scroller_components.hpp"
#include "game/view/view_components.hpp"

namespace striptest {

namespace {

// One tile with the children that the tests look up by name. The button and its text start with
// their renderers off and no clip plays by itself, so nothing shows until the tile asks for it.
// The retract clip fires its event at 0.2 s, its very end.
std::string tileTemplate() {
    return R"({ "name": "Tile", "components": [
        { "type": "MeshRenderer" },
        { "type": "BoxCollider", "size": [1, 1, 0.1] },
        { "type": "QuadItem" } ],
      "children": [
        { "name": "Cena", "components": [ { "type": "TextMesh" } ] },
        { "name": "Cena spustena", "components": [ { "type": "TextMesh" } ] },
        { "name": "BUY", "components": [
            { "type": "MeshRenderer", "enabled": false },
            { "type": "Animation", "playAutomatically": false, "clips": [
                { "name": "BUY izlazi", "length": 0.2 },
                { "name": "Buy se sklanja", "length": 0.2,
                  "events": [ { "time": 0.2, "function": "SklanjaSeAnimacijaGotova" } ] } ] },
            { "type": "Buy" } ],
          "children": [ { "name": "Text", "components": [ { "type": "TextMesh", "enabled": false } ] } ] },
        { "name": "coins buy" },
        { "name": "Kartica pokloni_1" } ] })";
}

std::string sceneText(const StripOptions& o) {
    std::string rows = "\"Row0\"";
    // Row1 is in the scene in either case, but the strip only knows it when its list names it.
    if (o.rows > 1) rows += ", \"Row1\"";
    // The strip's camera has an orthographicSize of 1, which on a 720 px high screen gives 360 px
    // per unit, against 72 px for the main camera with its size of 5. The tile template sits under
    // an inactive parent, so it stays inactive itself.
    return R"({ "objects": [
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 }, { "type": "Input" } ] },
      { "name": "KorvalenBridge", "components": [ { "type": "KorvalenCMS" } ] },
      { "name": "ScrollRig", "position": [8.5488889, 0, -10], "children": [
        { "name": "scroll_Camera", "components": [
          { "type": "Camera", "orthographic": true, "orthographicSize": 1, "depth": 1, "cullingMask": 256 },
          { "type": "HorizontalMultyScroll", "prefabItem": "Templates/Tile", "go_scrollHolder": "ScrollHolder",
            "listScrollsGameObject": [ )" + rows + R"( ],
            "isVertical": )" + (o.vertical ? "true" : "false") + R"(,
            "sizePoolOfScroll": )" + std::to_string(o.pool) + R"(,
            "sizeOfAllItems": )" + std::to_string(o.sizeOfAllItems) + R"( } ] } ] },
      { "name": "ScrollHolder" },
      { "name": "Row0" },
      { "name": "Row1", "position": [0, -1.2, 0], "components": [ { "type": "BoxCollider", "enabled": false } ] },
      { "name": "Templates", "active": false, "children": [ )" + tileTemplate() + R"( ] } ] })";
}

}  // namespace

void Strip::SetUp() {
    static int counter = 0;
    contentDir = std::filesystem::temp_directory_path() /
                 ("atelier_strip_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(contentDir);
    std::filesystem::create_directories(contentDir / "ThumbMaterial");
    eng::Log::setEcho(std::getenv("STRIP_ECHO") != nullptr);
    Game::registerWithWorlds();
}

void Strip::TearDown() {
    // The world goes before the folder that it uses for both content and saves.
    world.reset();
    std::filesystem::remove_all(contentDir);
    eng::Log::setEcho(true);
}

void Strip::open(const StripOptions& options, int items) {
    // Materials stop at 200 however many items there are. With 250 items, item 220 still names a
    // thumbnail but has no material file.
    for (int i = 0; i < items && i < 200; ++i) {
        std::ofstream(contentDir / "ThumbMaterial" / ("t" + std::to_string(i) + ".mat.json")) << R"({ "shader": "Unlit" })";
    }
    eng::WorldOptions worldOptions;
    worldOptions.contentDir = contentDir;
    worldOptions.saveDir = contentDir;
    world = std::make_unique<eng::World>(worldOptions, eng::Platform{});
    setUpScroller(*world);
    setUpView(*world);
    Category category;
    category.name = "Test";
    for (int i = 0; i < items; ++i) {
        auto item = std::make_shared<struct_Item>();
        item->name = "item" + std::to_string(i);
        item->thumbnail = "t" + std::to_string(i) + ".png";
        // Item i costs 10 × (i + 1) and even items are free: item 3 is paid at 40, item 4 is free.
        item->price = 10 * (i + 1);
        item->isFree = i % 2 == 0;
        category.listItems.push_back(item);
    }
    // The list holds shared pointers, so a test that changes an item through Parser changes the
    // same object that was made here.
    Parser::listCategories = {category};
    Parser::currentCategory = 0;
    auto roots = eng::loadSceneText(sceneText(options), "strip.json", world->scene(), world->componentTypes());
    ASSERT_FALSE(roots.empty());
    HorizontalMultyScroll::OnClicked.add([this](int index) { taps.push_back(index); });
    frames(1);
}

void Strip::fill(int n) {
    strip().startSetScroll(n);
    // The layout runs as a sequence over several frames. The limit of 20 turns one that never
    // finishes into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && strip().isSequenceRunning("setScroll"); ++i) frames(1);
    ASSERT_FALSE(strip().isSequenceRunning("setScroll"));
}

void Strip::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world->step(dt);
}

HorizontalMultyScroll& Strip::strip() {
    // The strip's component sits on its camera, so scrolling moves the camera.
    return *world->scene().findByPath("ScrollRig/scroll_Camera")->getComponent<HorizontalMultyScroll>();
}

eng::GameObject* Strip::object(const std::string& name) { return world->scene().find(name); }

eng::GameObject* Strip::tileObject(int row, int slot) {
    // at() throws for a row or slot that does not exist, so a wrong number ends the test instead
    // of reading past the list.
    return strip().rows().at(row).listScrollItems.at(slot);
}

QuadItem* Strip::tile(int row, int slot) { return tileObject(row, slot)->getComponent<QuadItem>(); }

eng::Vec2 Strip::screenOf(const std::string& name) {
    auto* camera = world->scene().findByPath("ScrollRig/scroll_Camera")->getComponent<eng::Camera>();
    eng::GameObject* target = object(name);
    EXPECT_NE(target, nullptr) << name;
    // Uses the strip's camera, as the main camera would give other pixels for the same point. A
    // missing object is reported above and then taken as the origin, which avoids a null pointer
    // here.
    const eng::Vec3 p = camera->worldToScreenPoint(target ? target->position() : eng::Vec3(0));
    return {p.x, p.y};
}

void Strip::pointer(eng::Vec2 p) { world->input().setPointer(p); }

void Strip::press(eng::Vec2 p) {
    pointer(p);
    world->input().pressButton(0);
    frames(1);
}

void Strip::move(eng::Vec2 p) {
    pointer(p);
    frames(1);
}

void Strip::release(eng::Vec2 p) {
    pointer(p);
    world->input().releaseButton(0);
    frames(1);
}

void Strip::setOffset(float offset) {
    eng::GameObject& self = strip().gameObject();
    const eng::Vec3 p = self.localPosition();
    // Only the scrolling axis changes, y for a vertical strip and x otherwise. No frame runs here,
    // so the strip reacts at the next step.
    self.setLocalPosition(strip().isVertical ? eng::Vec3(p.x, offset, p.z) : eng::Vec3(offset, p.y, p.z));
}

// Brings the strip into the state after a finished click, which a glide set by hand needs. If it
// is not there yet, the first active tile of row 0 whose centre lies within the 1280 px width is
// tapped. The recorded taps are then cleared, earlier ones included, so call this before the taps
// a test wants to count.
void Strip::freeToGlide() {
    if (strip().isClickedUpValue()) return;
    for (auto* t : strip().rows().at(0).listScrollItems) {
        if (!t->activeInHierarchy()) continue;
        const eng::Vec2 at = screenOf(t->name());
        if (at.x < 0 || at.x > 1280) continue;
        press(at);
        release(at);
        taps.clear();
        return;
    }
    ADD_FAILURE() << "no tile on screen to tap";
}

void Strip::glide(float perFrame, int n) {
    freeToGlide();
    for (int i = 0; i < n; ++i) {
        // Set anew for each frame because the force decays by itself. A horizontal strip moves by
        // −force × forcePower, so with a forcePower of 15 a step of 1.5 needs −0.1. The vertical
        // form keeps the sign and scales by 60 frames a second.
        strip().force = (strip().isVertical ? perFrame * 60.0f : -perFrame) / strip().forcePower;
        frames(1);
    }
}

}  // namespace striptest
