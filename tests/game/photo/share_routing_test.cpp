// Which share target gets which text, calls the host, and sends "Save".
#include <gtest/gtest.h>

#include "game/photo/share_routing.hpp"

namespace {

// Twitter goes through the host alone, Facebook sends the save action alone, and Instagram does
// both.
struct ShareCase {
    const char* function;
    const char* caption;
    const char* text;
    bool host, save;
};

TEST(ShareRouting, TextsHostCallsAndTheSaveActionPerTarget) {
    const char* insta = "Made with Atelier @brightlookapp";
    // The exact text "Input text:" counts as no caption and becomes empty, but one trailing blank
    // makes it a real caption that is kept. Instagram ignores the caption and takes the third
    // argument of shareText.
    const ShareCase cases[] = {
        {"ShareToTwitter", "My look", "My look", true, false},
        {"ShareToTwitter", "Input text:", "", true, false},
        {"ShareToTwitter", "Input text: ", "Input text: ", true, false},
        {"ShareToFacebook", "My look", "My look", false, true},
        {"ShareToFacebook", "Input text:", "", false, true},
        {"ShareToInstagram", "My look", insta, true, true},
        {"ShareToInstagram", "Input text:", insta, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareRouting::shareText(c.function, c.caption, insta), c.text) << c.function << " " << c.caption;
        EXPECT_EQ(ShareRouting::callsHost(c.function), c.host) << c.function;
        EXPECT_EQ(ShareRouting::sendsSave(c.function), c.save) << c.function;
    }
}

// The type is matched as text, not read as a number, so "01" is not "1". Unknown types give a null
// pointer, which a caller must check before using the name.
TEST(ShareRouting, TheCaptionPanelSharesByItsType) {
    EXPECT_STREQ(ShareRouting::functionForShareType("0"), "ShareToFacebook");
    EXPECT_STREQ(ShareRouting::functionForShareType("1"), "ShareToTwitter");
    EXPECT_STREQ(ShareRouting::functionForShareType("2"), "ShareToInstagram");
    for (const char* other : {"", "3", "01", "Twitter"}) EXPECT_EQ(ShareRouting::functionForShareType(other), nullptr) << other;
}

}  // namespace
