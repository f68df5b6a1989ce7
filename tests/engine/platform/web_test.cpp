#include "engine/platform/web.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/platform/file_url.hpp"

namespace fs = std::filesystem;

namespace {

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

}  // namespace
