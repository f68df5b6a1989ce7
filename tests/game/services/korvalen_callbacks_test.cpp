#include <limits>
#include <string>

#include "engine/anim/animation.hpp"
#include "engine/platform/service_host.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/prefs.hpp"
#include "game/catalog/parser.hpp"
#include "game/economy/my_player.hpp"
#include "game/input/input.hpp"
#include "game/services/korvalen_cms.hpp"
#include "tests/game/economy/rewards_fixture.hpp"

using gametest::Rewards;

namespace {

class Callbacks : public Rewards {
protected:
    void send(const std::string& object, const std::string& method, const std::string& arg = {}) {
        world->host().post({object, method, arg});
        frames(1);
    }
    void toBridge(const std::string& method, const std::string& arg = {}) { send("KorvalenCMS", method, arg); }
    KorvalenCMS& bridge() { return *KorvalenCMS::Instance(); }
    bool plusiciPlaying() { return object("Plusici")->getComponent<eng::ParticleEmitter>()->isPlaying(); }
};

}  // namespace

// The coin video's answer: a 32-bit decimal amount pays it with the particles;
// anything else (empty, words, trailing letters, beyond 32 bits) pays nothing
// and starts no effect.
TEST_F(Callbacks, RewardFinishedPaysOnlyAWholeAmount) {
    openWithPanels();
    struct Case {
        const char* text;
        int paid;
        bool taken;
    };
    const Case cases[] = {{"50", 50, true},          {"", 0, false},    {"abc", 0, false},
                          {"12abc", 0, false},       {"99999999999", 0, false}, {"-20", -20, true},
                          {"2147483647", 2147483647, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        MyPlayer::myMoney = 1000;
        object("Plusici")->getComponent<eng::ParticleEmitter>()->stop();
        frames(70);   // living particles play out
        bridge().statusText = "before";
        toBridge("RewardFinished", c.text);
        EXPECT_EQ(MyPlayer::myMoney, c.taken ? static_cast<int>(std::min<long long>(1000LL + c.paid, 2147483647)) : 1000);
        EXPECT_EQ(plusiciPlaying(), c.taken);
        EXPECT_EQ(bridge().statusText != "before", c.taken);
    }
}

// The state callbacks take their documented texts only; BannerAlert's
// "Ready" holds for good; diagnostics with too few "#" fields, unknown
// readiness words, unknown option/field pairs and malformed times are ignored.
TEST_F(Callbacks, StateAndDiagnosticFormats) {
    openWithPanels();
    struct Case {
        const char* method;
        const char* message;
        const char* status;   // nullptr: ignored, statusText unchanged
    };
    const Case cases[] = {
        {"onCMSReady", "true", "CMS ready: true"},
        {"onCMSReady", "TRUE", nullptr},
        {"onCMSReady", "", nullptr},
        {"BannerAlert", "Ready", "Banner: Ready"},
        {"BannerAlert", "Unavailable", "Banner: Unavailable"},
        {"BannerAlert", "Maybe", nullptr},
        {"VideoADAlert", "Started", "Video: Started"},
        {"VideoADAlert", "Paused", nullptr},
        {"isActionLoadedResult", "Ready#Save", "Action Save: Ready"},
        {"isActionLoadedResult", "Ready", nullptr},
        {"isActionLoadedResult", "Loaded#Save", nullptr},
        {"InterstitialStatus", "NotReady#3", "Interstitial 3: NotReady"},
        {"InterstitialStatus", "", nullptr},
        {"ValueFromServer", "10#83#on", "Value 10/83: on"},
        {"ValueFromServer", "10#83", nullptr},
        {"ReturnedValueFromServer", "7#12#100", "Returned value 12/100: 7"},
        {"ReturnedValueFromServer", "7#10#102", "Returned value 10/102: 7"},
        {"ReturnedValueFromServer", "7#11#100", nullptr},
        {"ReturnedValueFromServer", "7#10", nullptr},
        {"CurrentTime", "24.12.2026 21:30:05", "Server time: 2026-12-24T21:30:05"},
        {"CurrentTime", "29.02.2028 00:00:00", "Server time: 2028-02-29T00:00:00"},
        {"CurrentTime", "29.02.2027 00:00:00", nullptr},
        {"CurrentTime", "2026-12-24 21:30:05", nullptr},
        {"CurrentTime", "24.12.2026 21:30", nullptr},
        {"CurrentTime", "24.12.2026 25:30:05", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " \"" + c.message + "\"");
        bridge().statusText = "before";
        toBridge(c.method, c.message);
        EXPECT_EQ(bridge().statusText, c.status ? c.status : "before");
    }
    EXPECT_TRUE(KorvalenCMS::cmsReady);
    EXPECT_TRUE(KorvalenCMS::bannerReady);
    toBridge("onCMSReady", "false");
    EXPECT_FALSE(KorvalenCMS::cmsReady);
}

// The plug-in switches taps off and on; while off a category tap sends no
// "Click" and opens nothing. An "on" with the gate on changes nothing, and
// five Back releases bring the gate back when the plug-in never does.
TEST_F(Callbacks, HostSwitchesTheInputGate) {
    openWithPanels();
    bridge().statusText = "before";
    toBridge("TurnOnUserInteraction");
    EXPECT_EQ(bridge().statusText, "before");
    toBridge("TurnOffUserInteraction");
    EXPECT_TRUE(Input::overRideNeeded);
    const size_t calls = world->host().calls().size();
    tap("Category_2");
    EXPECT_EQ(world->host().calls().size(), calls);
    EXPECT_EQ(main().currentCategory, -1);
    toBridge("TurnOnUserInteraction");
    EXPECT_FALSE(Input::overRideNeeded);
    tap("Category_2");
    EXPECT_EQ(hostMethods().back(), "startAction Click");

    toBridge("TurnOffUserInteraction");
    for (int i = 0; i < 4; ++i) backKey();
    EXPECT_TRUE(Input::overRideNeeded);
    backKey();
    EXPECT_FALSE(Input::overRideNeeded);
}

// Free coins from the plug-in: N × 300 with the acknowledgement, plain coins
// without; a text that is no 32-bit number books nothing and sends nothing;
// a product or balance beyond 32 bits stops at the bound.
TEST_F(Callbacks, FreeCoinMessages) {
    openWithPanels();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* method;
        const char* text;
        int start, expected;
        bool acknowledged;
    };
    const Case cases[] = {
        {"ReciveKorvalenFreeCoins", "2", 1000, 1600, true},
        {"ReciveKorvalenFreeCoins", "0", 1000, 1000, true},
        {"ReciveKorvalenFreeCoins", "-1", 1000, 700, true},
        {"ReciveKorvalenFreeCoins", "10000000", 1000, kMax, true},
        {"ReciveKorvalenFreeCoins", "abc", 1000, 1000, false},
        {"ReciveKorvalenFreeCoins", "99999999999", 1000, 1000, false},
        {"ReciveJar", "25", 1000, 1025, false},
        {"ReciveJar", "5", kMax - 1, kMax, false},
        {"ReciveJar", "", 1000, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " \"" + c.text + "\"");
        MyPlayer::myMoney = c.start;
        MyPlayer::SetMyMoney();
        const size_t calls = world->host().calls().size();
        send("GetJarReciverManager", c.method, c.text);
        EXPECT_EQ(MyPlayer::myMoney, c.expected);
        EXPECT_EQ(world->prefs().getInt("myMoney"), c.expected);
        const auto& all = world->host().calls();
        ASSERT_EQ(all.size(), calls + (c.acknowledged ? 1 : 0));
        if (c.acknowledged) {
            EXPECT_EQ(all.back().method, "ResetKorvalenFreeCoins");
        }
    }
}

namespace {

// A tile's parts as the bridge holds them for the pending item.
struct TileParts {
    eng::GameObject *cenaSpustena, *cena, *buy, *buyPartikli;
};

TileParts makeTile(eng::Scene& scene) {
    eng::GameObject& tile = scene.create("item0_1");
    TileParts p{&scene.create("Cena spustena", &tile), &scene.create("Cena", &tile), &scene.create("BUY", &tile),
                &scene.create("coins buy", &tile)};
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "Buy se sklanja";
    clip->length = 0.3f;
    p.buy->addComponent<eng::Animation>().addClip(clip);
    p.buyPartikli->addComponent<eng::ParticleEmitter>().maxParticles = 60;
    return p;
}

}  // namespace

// The rewarded unlock: the pending item is owned for good, put on the model,
// and its tile hides the prices, retracts the button and bursts 30 coins.
// A second reward for the same request repeats it; with no request nothing
// happens; after a change of category the item is unlocked but not put on.
TEST_F(Callbacks, RewardedUnlockDressesThePendingItem) {
    openWithPanels();
    toBridge("onRewarded");   // nothing pending
    tap("Category_0");
    frames(40);
    ASSERT_EQ(main().currentCategory, 0);
    ItemPtr paid = Parser::listCategories[0].listItems[1];
    ASSERT_FALSE(paid->isFree);
    TileParts t = makeTile(world->scene());
    frames(1);
    bridge().SetItem(t.cenaSpustena, t.cena, t.buy, 1, t.buyPartikli, paid);

    toBridge("onRewarded");
    frames(5);
    EXPECT_TRUE(paid->isFree);
    EXPECT_EQ(world->prefs().getInt(paid->thumbnail), 1);
    EXPECT_EQ(Parser::listItemDressed[3].itemName, "item_1");
    EXPECT_FALSE(t.cenaSpustena->activeSelf());
    EXPECT_FALSE(t.cena->activeSelf());
    EXPECT_TRUE(t.buy->getComponent<eng::Animation>()->isPlaying("Buy se sklanja"));
    EXPECT_EQ(t.buyPartikli->getComponent<eng::ParticleEmitter>()->particles().size(), 30u);

    Parser::AddListItem("null", 0, 3);
    toBridge("onRewarded");
    frames(5);
    EXPECT_EQ(Parser::listItemDressed[3].itemName, "item_1");
    EXPECT_EQ(t.buyPartikli->getComponent<eng::ParticleEmitter>()->particles().size(), 60u);

    Parser::AddListItem("null", 0, 3);
    tap("Category_1");
    frames(40);
    ASSERT_EQ(main().currentCategory, 1);
    paid->isFree = false;
    world->prefs().deleteKey(paid->thumbnail);
    toBridge("onRewarded");
    frames(5);
    EXPECT_TRUE(paid->isFree);
    EXPECT_EQ(world->prefs().getInt(paid->thumbnail), 1);
    EXPECT_EQ(Parser::listItemDressed[3].itemName, "null");
}

// The coin offers of the scene controller: offline the free-coin offer and
// the coin-video button ask the plug-in for nothing; online "GetJar" opens
// the offer and the button sends the "Reward" action.
TEST_F(Callbacks, CoinOffersAskThePlugInOnlyWhenOnline) {
    for (const bool isOnline : {false, true}) {
        SCOPED_TRACE(isOnline ? "online" : "offline");
        online = isOnline;
        openWithPanels();
        main().GetInApp_Jar();
        tap("InAppGet_Button1");
        const std::vector<std::string> expected =
            isOnline ? std::vector<std::string>{"GetJar", "startAction Reward"} : std::vector<std::string>{};
        EXPECT_EQ(hostMethods(), expected);
    }
}
