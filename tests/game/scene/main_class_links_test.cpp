// The controller reaches the item strip, a strip tile and the model view
// only through their interfaces, found by typed lookup on "scroll_Camera",
// "item0_N" and "Main Camera2": any component that implements them serves.
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "game/scroller/item_strip.hpp"
#include "game/scroller/strip_tile.hpp"
#include "game/view/model_view.hpp"
#include "tests/game/game_test_support.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

namespace {

class FakeStrip : public eng::ComponentOf<FakeStrip>, public ItemStrip {
public:
    static constexpr const char* kTypeName = "FakeStrip";
    static ClickEvent taps;   // like the strip's own event, it outlives the component
    eng::GameObject* holder = nullptr;
    std::vector<int> fills;
    bool filling = false;
    int buyResets = 0;

    eng::GameObject* scrollHolder() const override { return holder; }
    void resetBuyRendererInScrolls() override { ++buyResets; }
    void startSetScroll(int sizeOfList) override {
        fills.push_back(sizeOfList);
        filling = true;
    }
    bool isSetScrollRunning() const override { return filling; }
    ClickEvent& onClicked() override { return taps; }
};
ClickEvent FakeStrip::taps;

class FakeTile : public eng::ComponentOf<FakeTile>, public StripTile {
public:
    static constexpr const char* kTypeName = "FakeTile";
    std::vector<std::string> offered;
    void showBuyButton(const ItemPtr& item) override { offered.push_back(item->name); }
};

class FakeView : public eng::ComponentOf<FakeView>, public ModelView {
public:
    static constexpr const char* kTypeName = "FakeView";
    int restarts = 0;
    std::vector<eng::Vec3> targets;
    void RestartToStartValue() override { ++restarts; }
    void setTarget(const eng::Vec3& target) override { targets.push_back(target); }
};

class Links : public Studio {
protected:
    void SetUp() override {
        Studio::SetUp();
        FakeStrip::taps.clear();
        open();
        auto& scene = world->scene();
        strip = &object("scroll_Camera")->addComponent<FakeStrip>();
        view = &scene.create("Main Camera2").addComponent<FakeView>();
        tile = &scene.create("item0_1").addComponent<FakeTile>();
        for (int i = 0; i < 120 && main().isIncialSetItem; ++i) frames(1);
        ASSERT_FALSE(main().isIncialSetItem);
    }

    FakeStrip* strip = nullptr;
    FakeView* view = nullptr;
    FakeTile* tile = nullptr;
};

TEST_F(Links, ACategoryFillsTheStripAndWaitsUntilItIsFilled) {
    EXPECT_EQ(FakeStrip::taps.count(), 1);   // itemClecked subscribed once
    openCategory(0);
    EXPECT_EQ(strip->fills, std::vector<int>{2});   // the category's two items
    EXPECT_GE(view->restarts, 1);                   // a category tap resets the view
    frames(60);
    EXPECT_FALSE(main().isFreeToTapCategory);   // still waiting for the fill
    strip->filling = false;
    frames(40);
    EXPECT_TRUE(main().isFreeToTapCategory);
}

TEST_F(Links, StripTapsPutOnAFreeItemAndOfferAPaidOne) {
    openCategory(1);
    strip->filling = false;
    frames(40);
    FakeStrip::taps.raise(0);   // the free top: the camera glides to the top's preset
    frames(3);
    EXPECT_EQ(strip->buyResets, 1);
    EXPECT_EQ(layer(1)->name(), "1_GEO_Majica02");
    ASSERT_FALSE(view->targets.empty());
    const eng::Vec3 preset = Parser::getCameraVector(1);
    EXPECT_EQ(view->targets.back(), preset);

    openCategory(0);
    strip->filling = false;
    frames(40);
    FakeStrip::taps.raise(1);   // the paid dress: its tile offers it
    EXPECT_EQ(tile->offered, std::vector<std::string>{"paid"});
    EXPECT_EQ(strip->buyResets, 1);
}

TEST_F(Links, TheDestroyedControllerLeavesTheStripsEvent) {
    world->scene().destroy(object("Main Camera"));
    frames(1);
    EXPECT_EQ(FakeStrip::taps.count(), 0);
}

// With no strip and no view the controller logs each missing link once and
// the category change still runs.
TEST_F(Studio, MissingStripAndViewAreLoggedOnce) {
    openAndSettle();
    for (int n : {0, 1}) {
        tap("Category_" + std::to_string(n));
        frames(40);
        EXPECT_EQ(main().currentCategory, n);
    }
    EXPECT_EQ(gametest::countLogLines("HorizontalMultyScroll.OnClicked: not available yet"), 1);
    EXPECT_EQ(gametest::countLogLines("HorizontalMultyScroll.go_scrollHolder: not available yet"), 1);
    EXPECT_EQ(gametest::countLogLines("RotateGirl.RestartToStartValue: not available yet"), 1);
}

}  // namespace
