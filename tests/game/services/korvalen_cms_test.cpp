/*
 * Checks which host calls the bridge's methods turn into, in order and with their arguments, using
 * the world's recording host. The bridge is reached through its static instance.
 */
#include "engine/platform/service_host.hpp"
#include "engine/scene/scene.hpp"
#include "game/catalog/parser.hpp"
#include "game/services/korvalen_cms.hpp"
#include "tests/game/scene/studio_fixture.hpp"

using gametest::Studio;

TEST_F(Studio, BridgeRenamesItselfAndSendsItsCalls) {
    openAndSettle();
    KorvalenCMS* bridge = KorvalenCMS::Instance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->gameObject().name(), "KorvalenCMS");
    Parser::ShowAd("Save");
    bridge->ShowBanner(7);
    bridge->GetValueFromServerWithValues(10, 83);
    bridge->SetOptionID(12);
    bridge->SetFieldID(100);
    bridge->GetValueFromServer();
    bridge->IsVideoReady(3);
    bridge->ShowVideoAd(3);
    const auto& calls = world->host().calls();
    // Eight methods ran but five calls arrive. SetOptionID and SetFieldID only store values, which
    // GetValueFromServer then sends as decimal strings, and ShowVideoAd adds no call here.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].method, "startAction");
    EXPECT_EQ(calls[0].args, (std::vector<eng::HostArg>{std::string("Save")}));
    EXPECT_EQ(calls[1].method, "showBanner");
    // The 7 given to ShowBanner is not passed on.
    EXPECT_TRUE(calls[1].args.empty());
    EXPECT_EQ(calls[2].args, (std::vector<eng::HostArg>{std::string("10"), std::string("83")}));
    EXPECT_EQ(calls[3].method, "getValueFromServer");
    EXPECT_EQ(calls[3].args, (std::vector<eng::HostArg>{std::string("12"), std::string("100")}));
    EXPECT_EQ(calls[4].method, "isVideoReady");
}
