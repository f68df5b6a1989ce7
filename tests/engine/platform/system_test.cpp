#include "engine/platform/system.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/files.hpp"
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

// A stand-in xdg-open first on PATH that writes its arguments, one a line,
// to a file; PATH comes back when the fixture ends.
struct FakeXdgOpen {
    std::filesystem::path dir;
    std::filesystem::path out;
    std::string oldPath;
    FakeXdgOpen() {
        dir = std::filesystem::temp_directory_path() / ("atelier_xdg_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        out = dir / "args.txt";
        const auto script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string()
                              << ".part\"\nmv \"" << out.string() << ".part\" \"" << out.string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeXdgOpen() {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // What the launcher was given, once it has run (it is not waited for).
    std::optional<std::string> arguments() const {
        for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return eng::readFile(out);
    }
};

// The address reaches xdg-open as its one argument, untouched by any shell,
// and the desktop keeps no record of it or of review requests.
TEST(DesktopSystem, OpensWithXdgOpenAndKeepsNothing) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    FakeXdgOpen fake;
    auto sys = eng::makeDesktopSystem();
    const std::string url = "https://example.com/a b?x=1&y=$(touch gone);z";
    sys->openUrl(url);
    EXPECT_EQ(fake.arguments(), url + "\n");
    for (int i = 0; i < 3; ++i) sys->requestReview();
    sys->openUrl("file:///etc/passwd");
    EXPECT_TRUE(sys->requests().empty());
    ASSERT_EQ(eng::Log::lines().size(), 2u);   // review once, the refusal once
    EXPECT_NE(eng::Log::lines()[0].find("review"), std::string::npos);
    EXPECT_NE(eng::Log::lines()[1].find("refused"), std::string::npos);
    eng::Log::setEcho(true);
}

}  // namespace
