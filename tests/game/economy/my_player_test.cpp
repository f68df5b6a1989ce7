#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "tests/game/game_test_support.hpp"

namespace {

class Wallet : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        money = &scene.create("Money").addComponent<eng::TextMesh>();
        money->text = "scene text";
        MyPlayer::bind(&scene);
    }
    eng::Scene scene;
    eng::TextMesh* money = nullptr;
};

}  // namespace

TEST_F(Wallet, FirstStartGrantsAThousandOnce) {
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 1000);
    EXPECT_EQ(prefs.getInt("isFirstStart"), 1);
    EXPECT_EQ(prefs.getInt("myMoney"), 1000);
    EXPECT_EQ(money->text, "1000");
    MyPlayer::AddMoney(-1500);
    EXPECT_EQ(money->text, "-500");
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, -500);
}

TEST_F(Wallet, LaterStartWithoutBalanceReadsZero) {
    prefs.setInt("isFirstStart", 1);
    MyPlayer::SetPlayer();
    EXPECT_EQ(MyPlayer::myMoney, 0);
    EXPECT_EQ(prefs.getInt("myMoney", -1), 0);
}

// A purchase costs the tiles' sale price: one coin short it changes nothing,
// with exactly the price it succeeds and owns the item. The large price is
// one whose (100 - percent) x price does not fit in 32 bits: it must not wrap
// into a negative price that pays out coins.
TEST_F(Wallet, PurchaseAtTheSalePrice) {
    struct Case {
        int price, percent, cost;
    };
    for (const Case c : {Case{99, 30, 69}, Case{2000000000, 30, 1400000000}}) {
        SCOPED_TRACE(c.price);
        auto item = std::make_shared<struct_Item>();
        item->price = c.price;
        item->thumbnail = "thumb_" + std::to_string(c.price);
        Parser::onSalePercent = c.percent;
        MyPlayer::myMoney = c.cost - 1;
        EXPECT_FALSE(Parser::buyItem(item));
        EXPECT_EQ(MyPlayer::myMoney, c.cost - 1);
        EXPECT_FALSE(item->isFree);
        EXPECT_FALSE(prefs.hasKey(item->thumbnail));
        MyPlayer::myMoney = c.cost;
        EXPECT_TRUE(Parser::buyItem(item));
        EXPECT_EQ(MyPlayer::myMoney, 0);
        EXPECT_TRUE(item->isFree);
        EXPECT_EQ(prefs.getInt(item->thumbnail), 1);
    }
    EXPECT_FALSE(Parser::buyItem(nullptr));
}

TEST_F(Wallet, MissingDisplayIsLoggedOnce) {
    MyPlayer::bind(nullptr);
    MyPlayer::AddMoney(1);
    MyPlayer::AddMoney(1);
    EXPECT_EQ(gametest::countLogLines("\"Money\""), 1);
    EXPECT_EQ(prefs.getInt("myMoney"), 2);
}
