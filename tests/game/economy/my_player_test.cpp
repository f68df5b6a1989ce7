#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/economy/sale_price.hpp"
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

// The balance is a 32-bit number: a change past either bound stops at the
// bound instead of wrapping to the other sign, and is stored that way.
TEST_F(Wallet, ChangesSaturateAtThe32BitBounds) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int start;
        bool add;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {kMax - 10, true, 10, kMax},        {kMax - 10, true, 11, kMax},
        {kMax, true, kMax, kMax},           {kMin + 5, true, -6, kMin},
        {kMin, true, kMin, kMin},           {kMin + 5, false, 6, kMin},
        {kMax, false, kMin, kMax},          {-1, false, kMax, kMin},
        {10, true, -25, -15},               {0, false, kMin + 1, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.add ? " + " : " - ") + std::to_string(c.amount));
        MyPlayer::myMoney = c.start;
        if (c.add) MyPlayer::AddMoney(c.amount);
        else MyPlayer::SpentMoney(c.amount);
        EXPECT_EQ(MyPlayer::myMoney, c.expected);
        EXPECT_EQ(prefs.getInt("myMoney"), c.expected);
        EXPECT_EQ(money->text, std::to_string(c.expected));
    }
}

// isEnoughMoney compares without overflow: a huge price against a negative
// balance is not enough, a very negative "price" against a full wallet is.
TEST_F(Wallet, EnoughMoneyAtTheBounds) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int money, price;
        bool enough;
    };
    for (const Case c : {Case{-1, kMax, false}, Case{kMax, kMin, true}, Case{kMin, 1, false}, Case{kMax, kMax, true},
                         Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.money) + " for " + std::to_string(c.price));
        MyPlayer::myMoney = c.money;
        EXPECT_EQ(MyPlayer::isEnoughMoney(c.price), c.enough);
    }
}

// The sale price formula: truncated toward zero, saturating for prices whose
// reduced value cannot be a 32-bit number (a negative percent raises it).
TEST(CoinMath, SalePriceTruncatesAndSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int price, percent, expected;
    };
    for (const Case c : {Case{99, 30, 69}, Case{250, 0, 250}, Case{-99, 30, -69}, Case{1, 30, 0},
                         Case{kMax, 30, 1503238552}, Case{kMax, -100, kMax}, Case{kMin, -100, kMin},
                         Case{kMax, 100, 0}}) {
        SCOPED_TRACE(std::to_string(c.price) + " at " + std::to_string(c.percent));
        EXPECT_EQ(salePrice(c.price, c.percent), c.expected);
    }
}
