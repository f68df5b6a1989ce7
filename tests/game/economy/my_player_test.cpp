#include <gtest/gtest.h>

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

TEST_F(Wallet, PurchaseAtTheSalePrice) {
    auto item = std::make_shared<struct_Item>();
    item->price = 99;
    item->thumbnail = "thumb_x";
    Parser::onSalePercent = 30;
    MyPlayer::myMoney = 68;
    EXPECT_FALSE(Parser::buyItem(item));
    EXPECT_FALSE(item->isFree);
    EXPECT_FALSE(prefs.hasKey("thumb_x"));
    MyPlayer::myMoney = 69;
    EXPECT_TRUE(Parser::buyItem(item));
    EXPECT_EQ(MyPlayer::myMoney, 0);
    EXPECT_TRUE(item->isFree);
    EXPECT_EQ(prefs.getInt("thumb_x"), 1);
    EXPECT_FALSE(Parser::buyItem(nullptr));
}

// A price too large for (100 - percent) x price in 32 bits still costs the
// tiles' sale price: no wrap-around into a negative price that pays out coins.
TEST_F(Wallet, PurchaseOfALargePriceDoesNotWrap) {
    auto item = std::make_shared<struct_Item>();
    item->price = 2000000000;
    item->thumbnail = "thumb_big";
    Parser::onSalePercent = 30;
    MyPlayer::myMoney = 0;
    EXPECT_FALSE(Parser::buyItem(item));
    EXPECT_EQ(MyPlayer::myMoney, 0);
    EXPECT_FALSE(prefs.hasKey("thumb_big"));
    MyPlayer::myMoney = 1400000000;
    EXPECT_TRUE(Parser::buyItem(item));
    EXPECT_EQ(MyPlayer::myMoney, 0);
}

TEST_F(Wallet, MissingDisplayIsLoggedOnce) {
    MyPlayer::bind(nullptr);
    MyPlayer::AddMoney(1);
    MyPlayer::AddMoney(1);
    EXPECT_EQ(gametest::countLogLines("\"Money\""), 1);
    EXPECT_EQ(prefs.getInt("myMoney"), 2);
}
