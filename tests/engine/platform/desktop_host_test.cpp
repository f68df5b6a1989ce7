/*
 * Drives a DesktopHost by method name and watches what comes out: queued messages, URLs noted by
 * the test system, files under a temporary folder and posted notification texts. Time stands still
 * unless a test moves it. The seconds passed to tick run down a video, while the fixed clock
 * decides when a notification is due, so the notification test has to move both.
 */
#include "engine/platform/desktop_host.hpp"

#include <stdexcept>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/system.hpp"
#include "tests/engine/platform/desktop_support.hpp"

namespace {

// Members are destroyed in reverse order, so the host goes before the clock and system it was
// built with, and before the list its poster writes to through a bare pointer.
class Host : public desktoptest::TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        // The echo switch belongs to the static Log and outlives the fixture, so TearDown turns it
        // back on.
        eng::Log::setEcho(false);
        settings.picturesDir = dir / "Pictures";
        settings.videoSeconds = 2;
        settings.rewardCoins = 70;
        settings.freeCoinUnits = 3;
        // Built here rather than in a member initializer because it needs the folder made by the
        // base SetUp and the settings filled in above.
        host = std::make_unique<eng::DesktopHost>(settings, clock, *system, dir / "save",
                                                  std::make_unique<desktoptest::RecordingPoster>(true, &shown));
        std::filesystem::create_directories(dir / "save");
        photo = dir / "save" / "Screenshot0.png";
        // The bytes need not decode as an image: the tests look at the names and places of the
        // copies.
        eng::writeFileAtomic(photo, "\x89PNG fake");
    }
    void TearDown() override {
        eng::Log::setEcho(true);
        TempFolder::TearDown();
    }
    // Takes the queued messages out of the host, so a second call returns just what was queued
    // since. Object KorvalenCMS, method RewardFinished and argument 70 read as
    // "KorvalenCMS.RewardFinished(70)".
    std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& m : host->takePending()) out.push_back(m.object + "." + m.method + "(" + m.arg + ")");
        return out;
    }
    void call(const std::string& method, std::vector<eng::HostArg> args = {}) { host->call(method, args); }

    eng::DesktopHostSettings settings;
    eng::FixedClock clock{*eng::parseDateTime("2026-12-23T15:42:10")};
    std::unique_ptr<eng::System> system = eng::makeTestSystem(1024);
    std::vector<std::string> shown;
    std::unique_ptr<eng::DesktopHost> host;
    std::filesystem::path photo;
};

TEST_F(Host, RewardedVideosTakeTheGateOffCountDownAndPay) {
    const struct {
        const char* method;
        std::vector<eng::HostArg> args;
        const char* reward;
    } cases[] = {{"startAction", {std::string("Reward")}, "KorvalenCMS.RewardFinished(70)"},
                 {"rewardAM", {}, "KorvalenCMS.onRewarded()"}};
    // Both rows use the same host, so the second also shows that a finished video leaves it ready
    // to play another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        call(c.method, c.args);
        EXPECT_TRUE(host->videoPlaying());
        EXPECT_EQ(messages(), (std::vector<std::string>{"KorvalenCMS.TurnOffUserInteraction()"}));
        call("rewardAM");   // a second request while one plays is dropped
        // The video lasts 2 s: after 1.5 s there is 0.5 s left and no message yet, and the next
        // 0.6 s carries it past the end.
        host->tick(1.5);
        EXPECT_DOUBLE_EQ(host->videoSecondsLeft(), 0.5);
        EXPECT_TRUE(messages().empty());
        host->tick(0.6);
        EXPECT_FALSE(host->videoPlaying());
        // Order matters here: interaction comes back on before the reward is reported. One reward
        // also shows that the dropped request was not queued for later.
        EXPECT_EQ(messages(), (std::vector<std::string>{"KorvalenCMS.TurnOnUserInteraction()", c.reward}));
    }
}

TEST_F(Host, OtherActionsShowNothing) {
    // These names are accepted without an exception, yet start no video and queue no message.
    for (const char* action : {"Click", "Exit", "BackMenu", "Save", "BackPhoto"}) call("startAction", {std::string(action)});
    EXPECT_FALSE(host->videoPlaying());
    EXPECT_TRUE(messages().empty());
}

TEST_F(Host, BannerShowsHidesAndReportsReady) {
    call("showBanner", {std::string("Banner")});
    EXPECT_TRUE(host->bannerShown());
    EXPECT_EQ(messages(), (std::vector<std::string>{"KorvalenCMS.BannerAlert(Ready)"}));
    call("hideBanner");
    EXPECT_FALSE(host->bannerShown());
}

TEST_F(Host, FreeCoinOfferGrantsTheConfiguredUnits) {
    call("GetJar");
    EXPECT_EQ(messages(), (std::vector<std::string>{"GetJarReciverManager.ReciveKorvalenFreeCoins(3)"}));
    call("ResetKorvalenFreeCoins");
    EXPECT_TRUE(messages().empty());
}

TEST_F(Host, GalleryCopiesStayInsideThePicturesFolder) {
    call("SaveToSD", {photo.string(), std::string("VaderOv"), std::string("png")});
    // The same photo saved twice must not overwrite the first copy; the second gets " (2)" before
    // its extension.
    call("SaveToSD", {photo.string(), std::string("VaderOv"), std::string("png")});
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures" / "VaderOv" / "Screenshot0.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Pictures" / "VaderOv" / "Screenshot0 (2).png"));
    // Joining paths with operator/ drops the left side when the right one is absolute, so "/tmp"
    // would leave the pictures folder just as ".." does. An empty album is refused as well.
    for (const char* album : {"../escape", "..", "/tmp", ""})
        EXPECT_THROW(call("SaveToSD", {photo.string(), std::string(album), std::string("png")}), std::runtime_error)
            << album;
    EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
    EXPECT_THROW(call("SaveToSD", {photo.string()}), std::runtime_error);
}

TEST_F(Host, SharesCopyThePhotoAndOpenTheWebPageWithTheTextEncoded) {
    // Left raw in a query, "&" would start another parameter and "#" a fragment, cutting the text
    // short.
    call("ShareToTwitter", {photo.string(), std::string("Look at her! #style & more?")});
    call("ShareToInstagram", {photo.string(), std::string("@brightlookapp")});
    EXPECT_EQ(system->requests(),
              (std::vector<std::string>{"openUrl https://twitter.com/intent/tweet?text=Look%20at%20her%21%20%23style%20%26%20more%3F",
                                        "openUrl https://www.instagram.com/"}));
    const auto shares = dir / "Pictures" / eng::DesktopHost::kShareFolder;
    EXPECT_TRUE(std::filesystem::exists(shares / "Screenshot0.png"));
    // Both shares use the same photo, so the second one's text file carries the numbered name. The
    // text is kept there with a newline added, since the Instagram address has no place for it.
    EXPECT_EQ(eng::readFile(shares / "Screenshot0 (2).txt"), "@brightlookapp\n");
}

TEST_F(Host, NotificationsAreStoredByIdAndPostedWhenDue) {
    // The arguments are the text, the delay in seconds and the id: 86400 is one day, 172800 two.
    call("SendNotification", {std::string("Daily rewards"), 86400, 1112333});
    call("SendNotification", {std::string("New item received"), 172800, 1112331});
    call("SendNotification", {std::string("Daily rewards"), 60, 1112333});   // replaces the first
    // A separate store on the host's file, so the counts below show what was really written to
    // disk.
    eng::NotificationStore store(dir / "save" / eng::NotificationStore::kFileName);
    ASSERT_EQ(store.all().size(), 2u);
    host->tick(0);
    EXPECT_TRUE(shown.empty());
    // 61 s passes the 60 s delay of the replacement. The tick then spans a full check interval so
    // that the host looks at the store again; the two-day entry stays.
    clock.advance(61);
    host->tick(eng::DesktopHost::kNotificationCheckSeconds);
    EXPECT_EQ(shown, (std::vector<std::string>{"Daily rewards"}));
    EXPECT_EQ(store.all().size(), 1u);
    EXPECT_THROW(call("SendNotification", {std::string("text"), std::string("soon"), 1}), std::runtime_error);
}

TEST_F(Host, UnknownMethodsFailAndTheCallListStaysSmall) {
    EXPECT_THROW(call("isActionLoaded", {std::string("Reward")}), std::runtime_error);
    // Ten calls beyond the limit, so the exact size shows that the list fills up and then stops
    // growing.
    for (size_t i = 0; i < eng::DesktopHost::kRecentCalls + 10; ++i) call("hideBanner");
    EXPECT_EQ(host->calls().size(), eng::DesktopHost::kRecentCalls);
}

TEST(ShareUrls, PercentEncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(eng::percentEncode("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(eng::percentEncode("a b/c?d=e&f#g"), "a%20b%2Fc%3Fd%3De%26f%23g");
    // Encoding works on bytes, not characters: this letter is C4 8D in UTF-8 and becomes two
    // escapes.
    EXPECT_EQ(eng::percentEncode("č"), "%C4%8D");
    EXPECT_EQ(eng::shareUrl("twitter", "x y"), "https://twitter.com/intent/tweet?text=x%20y");
    EXPECT_THROW(eng::shareUrl("fax", "x"), std::runtime_error);
}

}  // namespace
