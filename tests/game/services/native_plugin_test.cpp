/*
 * Tests the static plug-in wrappers against two hosts: a recording one shows the method names and
 * arguments that go out, and a throwing one shows that a failure comes back as text and a log line
 * instead of an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/services/native_plugin.hpp"
#include "tests/game/game_test_support.hpp"

namespace {

// Throws on every call and records nothing, so `calls_` stays empty.
class FailingHost final : public eng::ServiceHost {
public:
    void call(const std::string& method, const std::vector<eng::HostArg>&) override {
        throw std::runtime_error("no such method " + method);
    }
    const std::vector<eng::HostCall>& calls() const override { return calls_; }
    std::vector<eng::HostCall> calls_;
};

using NativePluginTest = gametest::GameTest;

}  // namespace

TEST_F(NativePluginTest, CallsCarryTheirArguments) {
    eng::RecordingHost host;
    NativePlugin::SaveToSD(&host, "/save/Screenshot1.png");
    NativePlugin::SendNotification(&host, "New items!", 3600, 2);
    NativePlugin::GetJar(&host);
    ASSERT_EQ(host.calls().size(), 3u);
    EXPECT_EQ(host.calls()[0].method, "SaveToSD");
    // The caller gives only the path; SaveToSD adds the other two arguments itself.
    EXPECT_EQ(host.calls()[0].args, (std::vector<eng::HostArg>{std::string("/save/Screenshot1.png"),
                                                               std::string("VaderOv"), std::string("png")}));
    EXPECT_EQ(host.calls()[1].args, (std::vector<eng::HostArg>{std::string("New items!"), 3600, 2}));
    EXPECT_TRUE(host.calls()[2].args.empty());
    EXPECT_TRUE(eng::Log::lines().empty());
}

TEST_F(NativePluginTest, FailuresAreCaughtAndLogged) {
    FailingHost host;
    // A non-empty result means failure. A null host takes the same route as a throwing one, so two
    // lines are logged.
    EXPECT_NE(NativePlugin::call(&host, "startAction", {std::string("Click")}), "");
    EXPECT_NE(NativePlugin::call(nullptr, "hideBanner"), "");
    EXPECT_EQ(gametest::countLogLines("Error Contacting Android!"), 2);
}
