#include "engine/platform/system.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace {

TEST(TestSystem, MemoryAsToldOrFromTheMachine) {
    EXPECT_EQ(eng::makeTestSystem(512)->systemMemoryMb(), 512);
    EXPECT_EQ(eng::makeTestSystem(0)->systemMemoryMb(), 0);
    EXPECT_GT(eng::makeTestSystem(-1)->systemMemoryMb(), 16);   // any real machine has more
}

TEST(TestSystem, RecordsRequestsAndFrameRate) {
    auto sys = eng::makeTestSystem(600);
    EXPECT_EQ(sys->targetFrameRate(), 60);
    sys->setTargetFrameRate(30);
    EXPECT_EQ(sys->targetFrameRate(), 30);
    sys->openUrl("https://example.com/privacy?a=1&b=2");
    sys->requestReview();
    sys->openUrl("mailto:someone@example.com");
    const std::vector<std::string> expected = {"openUrl https://example.com/privacy?a=1&b=2", "review",
                                               "openUrl mailto:someone@example.com"};
    EXPECT_EQ(sys->requests(), expected);
}

TEST(Systems, RefuseAddressesThatAreNotWebOrMail) {
    eng::Log::setEcho(false);
    for (auto* make : {+[] { return eng::makeTestSystem(100); }, +[] { return eng::makeDesktopSystem(); }}) {
        auto sys = make();
        for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "", "https://a\nb", "ftp://x"}) {
            eng::Log::clear();
            sys->openUrl(url);
            ASSERT_EQ(eng::Log::lines().size(), 1u) << url;
            EXPECT_NE(eng::Log::lines()[0].find("refused"), std::string::npos) << url;
        }
    }
    eng::Log::setEcho(true);
}

}  // namespace
