#include "engine/platform/desktop_host.hpp"

#include <stdexcept>

#include "engine/core/clock.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/desktop_gallery.hpp"
#include "engine/platform/system.hpp"

namespace eng {
namespace {

// The result refers into `args`, so it is valid only as long as that vector is. The message counts
// from 1: i = 0 is reported as argument 1.
const std::string& textArg(const std::vector<HostArg>& args, size_t i, const char* what) {
    if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
        throw std::runtime_error(std::string("the ") + what + " (argument " + std::to_string(i + 1) +
                                 ") is missing or not a text");
    return std::get<std::string>(args[i]);
}

int intArg(const std::vector<HostArg>& args, size_t i, const char* what) {
    if (i >= args.size() || !std::holds_alternative<int>(args[i]))
        throw std::runtime_error(std::string("the ") + what + " (argument " + std::to_string(i + 1) +
                                 ") is missing or not a whole number");
    return std::get<int>(args[i]);
}

}  // namespace

std::string percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned, since a negative char would index outside `hex`. Each byte is
    // encoded by itself: a space becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string shareUrl(const std::string& network, const std::string& text) {
    if (network == "twitter") return "https://twitter.com/intent/tweet?text=" + percentEncode(text);
    // Instagram's web site takes no text from an address: the text lies beside the copied photo.
    if (network == "instagram") return "https://www.instagram.com/";
    throw std::runtime_error("no share page for \"" + network + "\"");
}

DesktopHost::DesktopHost(DesktopHostSettings settings, const WallClock& clock, System& system,
                         const std::filesystem::path& saveDir, std::unique_ptr<NotificationPoster> poster)
    : settings_(std::move(settings)),
      clock_(clock),
      system_(system),
      store_(saveDir / NotificationStore::kFileName),
      poster_(std::move(poster)) {}

DesktopHost::~DesktopHost() = default;

std::filesystem::path DesktopHost::picturesDir() const { return picturesFolder(settings_.picturesDir); }

void DesktopHost::remember(const std::string& method, const std::vector<HostArg>& args) {
    // The oldest entry goes before the new one comes, so the 65th call pushes out the first.
    if (recent_.size() >= kRecentCalls) recent_.erase(recent_.begin());
    recent_.push_back({method, args});
}

void DesktopHost::call(const std::string& method, const std::vector<HostArg>& args) {
    // Recorded before the dispatch, so a call that throws still shows up in calls().
    remember(method, args);
    if (method == "startAction") startAction(args);
    else if (method == "rewardAM") startVideo("onRewarded", "");
    else if (method == "showBanner") showBanner();
    else if (method == "hideBanner") hideBanner();
    else if (method == "SaveToSD") saveToGallery(args);
    else if (method == "ShareToTwitter") share(args, "twitter");
    else if (method == "ShareToInstagram") share(args, "instagram");
    else if (method == "SendNotification") scheduleNotification(args);
    else if (method == "GetJar") grantFreeCoins();
    else if (method == "ResetKorvalenFreeCoins") return;   // nothing is kept once reported
    else throw std::runtime_error("the desktop has no \"" + method + "\"");
}

void DesktopHost::startAction(const std::vector<HostArg>& args) {
    if (textArg(args, 0, "action name") == "Reward") startVideo("RewardFinished", std::to_string(settings_.rewardCoins));
}

void DesktopHost::startVideo(std::string rewardMessage, std::string arg) {
    // One video at a time: a dropped request posts nothing and earns no reward, which keeps each
    // TurnOffUserInteraction paired with one TurnOnUserInteraction.
    if (video_.playing) {
        Log::info("desktop host: a video already plays; the new request is dropped");
        return;
    }
    video_ = Video{true, settings_.videoSeconds, std::move(rewardMessage), std::move(arg)};
    post({kBridge, "TurnOffUserInteraction", ""});
}

void DesktopHost::finishVideo() {
    video_.playing = false;
    video_.left = 0;
    // Input is handed back before the reward is announced.
    post({kBridge, "TurnOnUserInteraction", ""});
    post({kBridge, video_.reward, video_.arg});
}

void DesktopHost::showBanner() {
    bannerShown_ = true;
    post({kBridge, "BannerAlert", "Ready"});
}

void DesktopHost::hideBanner() { bannerShown_ = false; }

void DesktopHost::saveToGallery(const std::vector<HostArg>& args) {
    const std::filesystem::path photo = textArg(args, 0, "photo path");
    const std::string& album = textArg(args, 1, "album name");
    // Checked before anything is copied: the name is appended to the pictures folder, and ".."
    // would lead out of it.
    if (!isPlainFolderName(album))
        throw std::runtime_error("the album name \"" + album + "\" is not a plain folder name; the photo is not copied");
    const auto copy = copyWithoutOverwrite(photo, picturesDir() / album);
    Log::info("desktop host: photo saved as " + copy.string());
}

void DesktopHost::share(const std::vector<HostArg>& args, const std::string& network) {
    const std::filesystem::path photo = textArg(args, 0, "photo path");
    const std::string& text = textArg(args, 1, "share text");
    const auto copy = copyWithoutOverwrite(photo, picturesDir() / kShareFolder);
    if (network == "instagram") {
        // The text takes its name from the finished copy, number included: "photo (2).jpg" gets
        // "photo (2).txt". Failing to write it is only logged, and the share page still opens.
        auto note = copy;
        note.replace_extension(".txt");
        std::string error;
        if (!writeFileAtomic(note, text + "\n", &error))
            Log::warning("desktop host: the share text could not be written beside the photo: " + error);
    }
    Log::info("desktop host: photo for " + network + " copied to " + copy.string());
    system_.openUrl(shareUrl(network, text));
}

void DesktopHost::scheduleNotification(const std::vector<HostArg>& args) {
    const std::string& text = textArg(args, 0, "notification text");
    const int delay = intArg(args, 1, "delay in seconds");
    const int id = intArg(args, 2, "notification id");
    // A negative delay counts as 0, so the notification is due now and goes out at a later check
    // in tick(), not from here.
    const DateTime due = DateTime::fromSeconds(clock_.now().toSeconds() + std::max(delay, 0));
    if (!store_.schedule({id, text, due})) throw std::runtime_error("the notification could not be stored");
}

void DesktopHost::grantFreeCoins() {
    post({kFreeCoinReceiver, "ReciveKorvalenFreeCoins", std::to_string(settings_.freeCoinUnits)});
}

void DesktopHost::postDue() {
    // Without a poster, due notifications are left in the store.
    if (!poster_) return;
    postDueNotifications(store_, *poster_, clock_.now(), "Atelier");
}

void DesktopHost::tick(double dt) {
    if (video_.playing) {
        // With videoSeconds at 5 and frames of 0.5 s the tenth tick ends the video. A length of 0
        // ends at the next tick, never inside the call that started it. finishVideo sets the
        // overshoot back to 0.
        video_.left -= dt;
        if (video_.left <= 0) finishVideo();
    }
    sinceNotificationCheck_ += dt;
    if (sinceNotificationCheck_ >= kNotificationCheckSeconds) {
        // Set to 0 rather than lowered by the interval: after one long frame of 95 s a single
        // check runs, not three in a row.
        sinceNotificationCheck_ = 0;
        postDue();
    }
}

}  // namespace eng
