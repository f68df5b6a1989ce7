// Tiles: prices, the "new" badge, thumbnails and the buy button.
#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/sale_price.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/services/korvalen_cms.hpp"
#include "tests/game/scroller/strip_fixture.hpp"

using striptest::Strip;

// `pay` is what remains after `percent` is taken off, with the fraction dropped: 19 at 33 % leaves
// 12.73, so 12.
struct SaleCase {
    int price, percent, pay;
};

class SalePrice : public ::testing::TestWithParam<SaleCase> {};

TEST_P(SalePrice, WholeNumbersTruncated) {
    const SaleCase c = GetParam();
    EXPECT_EQ(salePrice(c.price, c.percent), c.pay);
}

// The last case guards the width of the arithmetic: 2000000000 × 70 is 140000000000, which does
// not fit a 32-bit int although the result does. The case of price 1 shows that a small price may
// fall to 0.
INSTANTIATE_TEST_SUITE_P(Cases, SalePrice,
                         ::testing::Values(SaleCase{250, 30, 175}, SaleCase{99, 50, 49}, SaleCase{100, 0, 100},
                                           SaleCase{1, 30, 0}, SaleCase{7, 100, 0}, SaleCase{19, 33, 12},
                                           SaleCase{2000000000, 30, 1400000000}));

namespace {

eng::GameObject* part(eng::GameObject* tile, const char* name) { return tile->find(name); }
std::string text(eng::GameObject* tile, const char* name) {
    return part(tile, name)->getComponent<eng::TextMesh>()->text;
}
bool rendererOn(eng::GameObject* o) { return o->getComponent<eng::Renderer3D>()->enabled(); }

}  // namespace

// The first four fields are the input, the rest the expected labels. "Cena spustena" carries what
// is to be paid, with or without a sale; "Cena" joins it with the full price only during a sale. A
// free item shows neither, even with a price and a sale set. `pay` and `full` are compared only
// when their label shows, so they stay empty otherwise.
struct LabelCase {
    bool isFree;
    int price;
    int sale;
    bool isNew;
    bool showsPay, showsFull;
    const char* pay;
    const char* full;
};

class TileLabels : public Strip, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TileLabels, PricesAndBadgeFollowTheItem) {
    const LabelCase c = GetParam();
    open();
    // Changed before fill(), so that the tiles are laid out with these values.
    auto& item = *Parser::listCategories[0].listItems[4];
    item.isFree = c.isFree;
    item.price = c.price;
    item.isNew = c.isNew;
    Parser::onSalePercent = c.sale;
    fill(10);
    eng::GameObject* t = tileObject(0, 4);
    EXPECT_EQ(part(t, "Cena spustena")->activeSelf(), c.showsPay);
    EXPECT_EQ(part(t, "Cena")->activeSelf(), c.showsFull);
    EXPECT_EQ(part(t, "Kartica pokloni_1")->activeSelf(), c.isNew);
    if (c.showsPay) {
        EXPECT_EQ(text(t, "Cena spustena"), c.pay);
    }
    if (c.showsFull) {
        EXPECT_EQ(text(t, "Cena"), c.full);
    }
    // The item's thumbnail is "t4.png", but the material is found without the extension.
    EXPECT_EQ(t->getComponent<eng::Renderer3D>()->sharedMaterial(0)->name, "t4");
    EXPECT_FALSE(rendererOn(part(t, "BUY")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TileLabels,
                         ::testing::Values(LabelCase{true, 250, 0, false, false, false, "", ""},
                                           LabelCase{true, 250, 30, true, false, false, "", ""},
                                           LabelCase{false, 250, 0, false, true, false, "250", ""},
                                           LabelCase{false, 250, 30, true, true, true, "175", "250"},
                                           LabelCase{false, 99, 50, false, true, true, "49", "99"}));

TEST_F(Strip, AnItemWithoutThumbnailChangesOnlyTheIndex) {
    open();
    fill(10);
    Parser::listCategories[0].listItems[7]->thumbnail.clear();
    QuadItem* q = tile(0, 3);
    // Index 7 is taken over, but with no thumbnail the rest of the tile stays as item 3 left it:
    // picture "t3" and price 10 × (3 + 1) = 40.
    q->setIndex(7);
    EXPECT_EQ(q->Index(), 7);
    EXPECT_EQ(tileObject(0, 3)->getComponent<eng::Renderer3D>()->sharedMaterial(0)->name, "t3");
    EXPECT_EQ(text(tileObject(0, 3), "Cena spustena"), "40");
}

TEST_F(Strip, AMissingThumbnailKeepsThePictureAndIsLoggedOnce) {
    open(striptest::StripOptions{}, 250);   // materials exist for the first 200 only
    fill(10);
    eng::Log::clear();
    tile(0, 3)->setIndex(220);
    // The same missing picture is asked for twice, so that a repeated log line would raise the
    // count below to 2.
    tile(0, 3)->setIndex(220);
    EXPECT_EQ(tileObject(0, 3)->getComponent<eng::Renderer3D>()->sharedMaterial(0)->name, "t3");
    int lines = 0;
    for (const auto& l : eng::Log::lines()) lines += l.find("ThumbMaterial/t220") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Strip, TheFirstTapOnANewPaidItemDropsTheBadgeAndPopsTheButton) {
    open();
    auto item = Parser::listCategories[0].listItems[1];   // paid
    item->isNew = true;
    // The badge is also remembered in the prefs, under "new" plus the thumbnail, here "newt1.png".
    // The first tap has to remove this key along with the item's flag.
    Parser::prefs().setInt("new" + item->thumbnail, 1);
    fill(10);
    eng::GameObject* t = tileObject(0, 1);
    ASSERT_TRUE(part(t, "Kartica pokloni_1")->activeSelf());
    tile(0, 1)->showBuyButton(item);
    EXPECT_FALSE(item->isNew);
    EXPECT_FALSE(part(t, "Kartica pokloni_1")->activeSelf());
    EXPECT_FALSE(Parser::prefs().hasKey("new" + item->thumbnail));
    EXPECT_TRUE(rendererOn(part(t, "BUY")));
    EXPECT_TRUE(part(t, "BUY")->getComponent<eng::Animation>()->isPlaying(QuadItem::kClipOut));
    // The first tap only brings the button out; nothing is asked of the host until the second.
    EXPECT_EQ(world->host().calls().size(), 0u);

    // A second tap while it is out asks for the unlock video with this tile's parts.
    tile(0, 1)->showBuyButton(item);
    ASSERT_FALSE(world->host().calls().empty());
    EXPECT_EQ(world->host().calls().back().method, "rewardAM");
    KorvalenCMS* bridge = KorvalenCMS::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->tempItem, item);
    EXPECT_EQ(bridge->index, 1);
    EXPECT_EQ(bridge->buy, part(t, "BUY"));
    EXPECT_EQ(bridge->cenaSpustena, part(t, "Cena spustena"));
    EXPECT_EQ(bridge->buyPartikli, part(t, "coins buy"));
}

TEST_F(Strip, ASecondPaidTileRetractsTheFirstButton) {
    open();
    fill(10);
    auto first = Parser::listCategories[0].listItems[1];
    auto second = Parser::listCategories[0].listItems[3];
    tile(0, 1)->showBuyButton(first);
    frames(20);   // "BUY izlazi" has ended
    tile(0, 3)->showBuyButton(second);
    eng::GameObject* buy1 = part(tileObject(0, 1), "BUY");
    EXPECT_TRUE(buy1->getComponent<eng::Animation>()->isPlaying(QuadItem::kClipIn));
    EXPECT_TRUE(rendererOn(part(tileObject(0, 3), "BUY")));
    // The retract clip ends after 0.2 s and calls SklanjaSeAnimacijaGotova; 0.05 s later it is hidden.
    frames(12);
    // The two checks lie on either side of the hiding: at the end of the clip the button still
    // renders, and after the second wait it does not.
    EXPECT_TRUE(rendererOn(buy1));
    frames(6);
    EXPECT_FALSE(rendererOn(buy1));
    // Child 0 is the button's text, which has a renderer of its own and must go off with it.
    EXPECT_FALSE(rendererOn(buy1->child(0)));
    EXPECT_TRUE(rendererOn(part(tileObject(0, 3), "BUY")));
}

TEST_F(Strip, SettingAnIndexWithdrawsTheButtonAtOnce) {
    open();
    fill(10);
    tile(0, 1)->showBuyButton(Parser::listCategories[0].listItems[1]);
    // The index is the one the tile already has, and no frame runs before the check. So even an
    // unchanged index must hide the button directly, without waiting for the retract clip.
    tile(0, 1)->setIndex(1);
    EXPECT_FALSE(rendererOn(part(tileObject(0, 1), "BUY")));
}

TEST_F(Strip, TheBuyButtonForwardsItsClickEventToTheTile) {
    open();
    fill(10);
    auto item = Parser::listCategories[0].listItems[5];
    tile(0, 5)->showBuyButton(item);
    // The clips in the test's tile template hold no event of this name, so it is sent to the BUY
    // object by hand. The request and index 5 in the bridge show that it reached the tile the
    // button belongs to.
    part(tileObject(0, 5), "BUY")->sendMessage("KliknutAnimacijaGotova");
    ASSERT_FALSE(world->host().calls().empty());
    EXPECT_EQ(world->host().calls().back().method, "rewardAM");
    EXPECT_EQ(KorvalenCMS::Instance()->index, 5);
}

TEST_F(Strip, TheBuyFontRestylesEveryTile) {
    open();
    fill(10);
    // Set before setBuyFont(), because the labels must pick up the current word together with the
    // font.
    LanguageManager::buy = "Kupi";
    strip().setBuyFont("Fonts/Arial");
    // Covers 30 slots although fill() was given 10 items, so tiles without an item must be
    // restyled as well.
    for (int s = 0; s < 30; ++s) {
        auto* label = part(tileObject(0, s), "BUY")->child(0)->getComponent<eng::TextMesh>();
        EXPECT_EQ(label->style.font, "Fonts/Arial");
        EXPECT_EQ(label->text, "Kupi");
        EXPECT_EQ(label->sharedMaterial()->name, "Fonts/Arial Material");
        EXPECT_FLOAT_EQ(label->style.characterSize, 0.01f);
    }
}
