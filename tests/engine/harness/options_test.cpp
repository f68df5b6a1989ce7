// The command line of atelier.
#include <gtest/gtest.h>

#include "engine/harness/options.hpp"

namespace eng {
namespace {

// Settings without a default stay empty optionals, so "not given" can be told from any value.
// Screen size and seed have real defaults and are plain values.
TEST(Options, DefaultsAreThoseOfTheTable) {
    auto r = parseOptions(std::vector<std::string>{});
    ASSERT_TRUE(r.ok());
    const auto& o = r.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.renderMode(), "gl");
    EXPECT_EQ(o.screenWidth, 1280);
    EXPECT_EQ(o.screenHeight, 720);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.frames);
    EXPECT_FALSE(o.now);
    EXPECT_FALSE(o.memoryMb);
    EXPECT_FALSE(o.cameras);
    EXPECT_FALSE(o.online);
    EXPECT_TRUE(o.dumpFile.empty());
}

TEST(Options, ReadsEveryOption) {
    // Both spellings are mixed here: --save-dir=/s carries its value in one argument, the others
    // take theirs from the next one.
    auto r = parseOptions(std::vector<std::string>{
        "--headless", "--content", "/c", "--save-dir=/s", "--script", "a.atl", "--frames", "30",
        "--now", "2026-12-23T10:00:00", "--screen", "800x600", "--memory-mb", "512", "--cameras", "2",
        "--online", "no", "--dump", "d.json", "--seed", "7", "--scene", "demo/demo_scene.json"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.renderMode(), "null");
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.saveDir, "/s");
    EXPECT_EQ(o.scriptFile, "a.atl");
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.now, "2026-12-23T10:00:00");
    EXPECT_EQ(o.screenWidth, 800);
    EXPECT_EQ(o.screenHeight, 600);
    EXPECT_EQ(o.memoryMb, 512);
    EXPECT_EQ(o.cameras, 2);
    // Comparing with false asks for an optional that is set and holds false. EXPECT_FALSE would
    // only ask whether it is empty, as the defaults test does.
    EXPECT_EQ(o.online, false);
    EXPECT_EQ(o.dumpFile, "d.json");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.scene, "demo/demo_scene.json");

    // An explicit --render outranks the "null" mode that --headless alone selects.
    auto gl = parseOptions(std::vector<std::string>{"--headless", "--render", "gl", "--online", "yes"});
    ASSERT_TRUE(gl.ok());
    EXPECT_EQ(gl.options.renderMode(), "gl");
    EXPECT_EQ(gl.options.online, true);
}

TEST(Options, RejectsBadOptions) {
    // Each row breaks one rule: an unknown name, a value that is missing, malformed or out of
    // range, or an empty path. --headless=yes fails because the flag takes no value, and the first
    // --now row because it has a space where the T belongs.
    const std::vector<std::vector<std::string>> bad = {
        {"--window"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--render", "vulkan"},
        {"--screen", "1280"},
        {"--screen", "0x720"},
        {"--screen", "1280x720x3"},
        {"--memory-mb", "0"},
        {"--cameras", "-2"},
        {"--online", "maybe"},
        {"--now", "2026-12-23 10:00:00"},
        {"--now", "tomorrow"},
        {"--seed", "-1"},
        {"--headless=yes"},
        {"extra"},
        {"--save-dir", ""},
        {"--save-dir="},
        {"--content", ""},
        {"--script", ""},
        {"--dump", ""},
        {"--scene", ""},
    };
    for (const auto& args : bad) {
        auto r = parseOptions(args);
        EXPECT_FALSE(r.ok()) << args[0];
    }
}

// A repeated option is an error that names it, whatever the spelling.
TEST(Options, RejectsAnOptionGivenTwice) {
    // --seed=1 and --seed 2 have to be recognised as the same option. In the last row another
    // option stands between the two, so comparing neighbours would not be enough.
    const std::vector<std::vector<std::string>> twice = {
        {"--headless", "--headless"},
        {"--save-dir", "/tmp/a", "--save-dir", "/tmp/b"},
        {"--seed=1", "--seed", "2"},
        {"--frames", "1", "--headless", "--frames=2"},
    };
    for (const auto& args : twice) {
        auto r = parseOptions(args);
        EXPECT_FALSE(r.ok()) << args[0];
        EXPECT_NE(r.error.find("is given twice"), std::string::npos) << r.error;
    }
    // An empty path is a value that was given, so it gets its own message instead of one about a
    // missing value.
    EXPECT_EQ(parseOptions({"--save-dir", ""}).error, "--save-dir takes a path, not an empty text");
}

}  // namespace
}  // namespace eng
