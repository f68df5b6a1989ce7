/*
 * Checks how text and JSON values reach a DesktopHostSettings. Both entry points return a string
 * that is empty when everything was accepted, so the tests read it as a verdict beside the fields
 * themselves. A refused value leaves its field as it was, and one bad key in a JSON object does
 * not hold back the sound ones.
 */
#include "engine/platform/desktop_host_settings.hpp"

#include <gtest/gtest.h>

namespace {

TEST(HostSettings, OptionValuesByKey) {
    const struct {
        const char* key;
        const char* value;
        bool ok;
    } cases[] = {{"rewardCoins", "120", true},      {"rewardCoins", "-5", false},
                 {"rewardCoins", "12abc", false},   {"rewardCoins", "99999999999", false},
                 {"freeCoinUnits", "3", true},      {"freeCoinUnits", "", false},
                 {"videoSeconds", "2.5", true},     {"videoSeconds", "inf", false},
                 {"videoSeconds", "-1", false},     {"reachabilityTimeoutSeconds", "2", true},
                 {"reachabilityTimeoutSeconds", "0", false}, {"picturesDir", "/tmp/p", true},
                 {"colour", "red", false}};
    for (const auto& c : cases) {
        // A fresh object for each row, so no row depends on what an earlier one stored.
        eng::DesktopHostSettings s;
        EXPECT_EQ(eng::applySetting(c.key, c.value, s).empty(), c.ok) << c.key << " = " << c.value;
    }
    eng::DesktopHostSettings s;
    eng::applySetting("rewardCoins", "120", s);
    eng::applySetting("rewardCoins", "-5", s);   // refused: the sound value stays
    eng::applySetting("videoSeconds", "2.5", s);
    EXPECT_EQ(s.rewardCoins, 120);
    EXPECT_DOUBLE_EQ(s.videoSeconds, 2.5);
}

TEST(HostSettings, FileAppliesItsSoundKeysAndNamesTheRest) {
    eng::DesktopHostSettings s;
    const std::string why = eng::applySettingsJson(
        R"({"rewardCoins": 75, "freeCoinUnits": "x", "reachabilityTimeoutSeconds": 2, "picturesDir": "/srv/p",
            "videoSeconds": [1]})",
        s);
    EXPECT_EQ(s.rewardCoins, 75);
    // Text where a number belongs is refused, so the default of 1 remains; the array given for
    // videoSeconds leaves its 5 the same way.
    EXPECT_EQ(s.freeCoinUnits, 1);
    EXPECT_EQ(s.reachabilityTimeoutSeconds, 2);
    EXPECT_EQ(s.picturesDir, std::filesystem::path("/srv/p"));
    EXPECT_DOUBLE_EQ(s.videoSeconds, 5);
    EXPECT_NE(why.find("freeCoinUnits"), std::string::npos);
    EXPECT_NE(why.find("videoSeconds"), std::string::npos);
    // Valid JSON that is not an object is an error too, like text that does not parse.
    EXPECT_FALSE(eng::applySettingsJson("[1, 2]", s).empty());
    EXPECT_FALSE(eng::applySettingsJson("{oops", s).empty());
}

}  // namespace
