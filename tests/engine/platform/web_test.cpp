#include "engine/platform/web.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/platform/curl_web_lazy.hpp"
#include "engine/platform/file_url.hpp"

namespace fs = std::filesystem;

namespace {

bool curlLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libcurl") != std::string::npos) return true;
    return false;
}

int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& l : eng::Log::lines()) n += l.find(part) != std::string::npos;
    return n;
}

TEST(FileUrl, LocalPathsOnly) {
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a/b.xml"), "/a/b.xml");
    EXPECT_EQ(eng::localPathOfFileUrl("FILE:///a/b%20c.xml"), "/a/b c.xml");
    EXPECT_EQ(eng::localPathOfFileUrl("file://localhost/x"), "/x");
    EXPECT_EQ(eng::localPathOfFileUrl("file://server/x"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%2"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%zz"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("file:///a%00b"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("http://example.com/x"), std::nullopt);
    EXPECT_EQ(eng::localPathOfFileUrl("/plain/path"), std::nullopt);
}

TEST(FixedWeb, AnswersAsToldAndReadsFileUrls) {
    const fs::path file = fs::temp_directory_path() / ("atelier web " + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<Root/>";
    auto online = eng::makeFixedWeb(true);
    auto offline = eng::makeFixedWeb(false);
    EXPECT_TRUE(online->canReach("http://example.com"));
    EXPECT_FALSE(offline->canReach("http://example.com"));
    std::string encoded = "file://";
    for (char c : file.string()) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
    EXPECT_EQ(offline->fetchText(encoded), "<Root/>");
    EXPECT_EQ(online->fetchText("http://example.com/x.xml"), std::nullopt);   // never the network
    EXPECT_EQ(online->fetchText("file:///surely/not/here.xml"), std::nullopt);
    fs::remove(file);
}

// libcurl is not loaded at start-up: only the first request opens it. Port 1
// on the loop-back address refuses at once, so no network is needed.
TEST(CurlWeb, OpensLibcurlOnTheFirstRequestOnly) {
    ASSERT_FALSE(curlLoaded()) << "libcurl is linked into the process";
    auto web = eng::makeCurlWeb();
    EXPECT_FALSE(curlLoaded());
    EXPECT_FALSE(web->canReach("http://127.0.0.1:1/"));
    EXPECT_TRUE(curlLoaded());
    EXPECT_EQ(web->fetchText("http://127.0.0.1:1/x.xml"), std::nullopt);
}

TEST(CurlWeb, MissingLibraryFailsEveryRequestWithOneLogLine) {
    eng::Log::clear();
    eng::Log::setEcho(false);
    const fs::path file = fs::temp_directory_path() / ("atelier curl " + std::to_string(::getpid()) + ".xml");
    std::ofstream(file) << "<Root/>";
    auto web = eng::makeCurlWebFrom("libcurl-not-installed.so.99");
    EXPECT_FALSE(web->canReach("http://127.0.0.1:1/"));
    EXPECT_FALSE(web->canReach("http://127.0.0.1:1/"));
    EXPECT_EQ(web->fetchText("http://127.0.0.1:1/x.xml"), std::nullopt);
    EXPECT_EQ(web->fetchText("file://" + file.string()), "<Root/>");
    EXPECT_EQ(logLinesWith("cannot load libcurl-not-installed.so.99"), 1);
    EXPECT_EQ(logLinesWith("libcurl is not available"), 1);
    eng::Log::setEcho(true);
    fs::remove(file);
}

}  // namespace
