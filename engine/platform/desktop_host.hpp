#pragma once
// The service host of the desktop game: each host call does what a player on
// a computer would expect of it.
//
//   startAction "Reward"  a rewarded-video stand-in (a countdown the app draws
//                         over the game), then RewardFinished(rewardCoins)
//   startAction other     nothing (the desktop shows no ads)
//   rewardAM              the same stand-in, then onRewarded
//   showBanner/hideBanner the banner strip shown / hidden; BannerAlert "Ready"
//   SaveToSD              the photo copied into the pictures folder, in the
//                         album folder the call names; never overwrites
//   ShareToTwitter/…Instagram  the photo copied to the share folder, the
//                         network's web page opened with the text
//   SendNotification      stored with its due time, posted on the desktop when due
//   GetJar                the free-coin offer stand-in: ReciveKorvalenFreeCoins(freeCoinUnits)
//   ResetKorvalenFreeCoins  accepted: the stand-in keeps no units once reported
// Other methods throw (the caller logs its failure). While a video plays the
// input gate is off: TurnOffUserInteraction before, TurnOnUserInteraction after.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/desktop_host_settings.hpp"
#include "engine/platform/desktop_notifications.hpp"
#include "engine/platform/service_host.hpp"

namespace eng {

class System;
class WallClock;

class DesktopHost final : public ServiceHost {
public:
    static constexpr const char* kBridge = "KorvalenCMS";
    static constexpr const char* kFreeCoinReceiver = "GetJarReciverManager";
    static constexpr const char* kShareFolder = "Atelier shares";
    static constexpr size_t kRecentCalls = 64;
    static constexpr double kNotificationCheckSeconds = 30;

    // `clock` and `system` belong to the caller and outlive the host.
    // Notifications are stored in `saveDir`.
    DesktopHost(DesktopHostSettings settings, const WallClock& clock, System& system,
                const std::filesystem::path& saveDir, std::unique_ptr<NotificationPoster> poster);
    ~DesktopHost() override;

    void call(const std::string& method, const std::vector<HostArg>& args) override;
    // The most recent calls (at most kRecentCalls), oldest first.
    const std::vector<HostCall>& calls() const override { return recent_; }

    // Advances the video stand-in and posts due notifications; the app calls
    // it once a frame with the frame's time.
    void tick(double dt);

    // What the app draws.
    bool videoPlaying() const { return video_.playing; }
    double videoSecondsLeft() const { return video_.left; }
    bool bannerShown() const { return bannerShown_; }

    const DesktopHostSettings& settings() const { return settings_; }
    std::filesystem::path picturesDir() const;

private:
    struct Video {
        bool playing = false;
        double left = 0;
        std::string reward;   // the message that pays for it
        std::string arg;
    };
    void startAction(const std::vector<HostArg>& args);
    void startVideo(std::string rewardMessage, std::string arg);
    void finishVideo();
    void showBanner();
    void hideBanner();
    void saveToGallery(const std::vector<HostArg>& args);
    void share(const std::vector<HostArg>& args, const std::string& network);
    void scheduleNotification(const std::vector<HostArg>& args);
    void grantFreeCoins();
    void postDue();
    void remember(const std::string& method, const std::vector<HostArg>& args);

    DesktopHostSettings settings_;
    const WallClock& clock_;
    System& system_;
    NotificationStore store_;
    std::unique_ptr<NotificationPoster> poster_;
    std::vector<HostCall> recent_;
    Video video_;
    bool bannerShown_ = false;
    double sinceNotificationCheck_ = kNotificationCheckSeconds;   // check in the first tick
};

// The web address of a network's share page with `text` ("twitter",
// "instagram"); the text is percent-encoded (RFC 3986 unreserved kept).
std::string shareUrl(const std::string& network, const std::string& text);
std::string percentEncode(const std::string& text);

}  // namespace eng
