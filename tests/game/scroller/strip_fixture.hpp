#pragma once
// A small strip in a real world: an orthographic main camera (size 5, so 72
// pixels per world unit), the scroll camera (size 1, 360 pixels per unit)
// carrying HorizontalMultyScroll, one or two rows, and a tile template with
// every part a tile uses. The catalog is one category of `items` items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/world/world.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/scroller/quad_item.hpp"

namespace striptest {

struct StripOptions {
    int rows = 1;
    int pool = 30;
    bool vertical = false;
    int sizeOfAllItems = 50;
};

class Strip : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the world and the scene, fills the catalog with `items` items
    // (item i: thumbnail "t<i>.png", price 10 × (i + 1), paid when i is odd)
    // and runs the first frame.
    void open(const StripOptions& options = {}, int items = 100);
    // Runs setScroll(n) to its end.
    void fill(int n);
    void frames(int n, float dt = 1.0f / 60.0f);

    HorizontalMultyScroll& strip();
    eng::GameObject* object(const std::string& name);
    QuadItem* tile(int row, int slot);
    eng::GameObject* tileObject(int row, int slot);
    // The pixel of a tile's centre as the scroll camera sees it.
    eng::Vec2 screenOf(const std::string& name);
    void pointer(eng::Vec2 p);
    void press(eng::Vec2 p);
    void move(eng::Vec2 p);
    void release(eng::Vec2 p);
    // Lets the strip glide `perFrame` world units a frame forwards (negative:
    // backwards; force set before every frame) for `n` frames. A tap on a
    // tile first makes it free to glide (the tap is not kept in `taps`).
    void glide(float perFrame, int n);
    void freeToGlide();
    void setOffset(float offset);

    std::vector<int> taps;
    std::unique_ptr<eng::World> world;
    std::filesystem::path contentDir;
};

}  // namespace striptest
