#pragma once
// The maker's native service plug-in, seen from the game: the host methods
// the game calls (by name, with text or whole-number arguments, nothing
// returned) and the messages the plug-in sends back to named scene objects.
// Every call goes through the engine's service host; a failed call is caught
// and logged as "Error Contacting Android!", and the game goes on.
#include <string>
#include <vector>

#include "engine/platform/service_host.hpp"

namespace NativePlugin {

// Host methods.
inline constexpr const char* kStartAction = "startAction";
inline constexpr const char* kShowBanner = "showBanner";
inline constexpr const char* kHideBanner = "hideBanner";
inline constexpr const char* kRewardAM = "rewardAM";
inline constexpr const char* kSaveToSD = "SaveToSD";
inline constexpr const char* kShareToTwitter = "ShareToTwitter";
inline constexpr const char* kShareToInstagram = "ShareToInstagram";
inline constexpr const char* kSendNotification = "SendNotification";
inline constexpr const char* kGetJar = "GetJar";
inline constexpr const char* kResetKorvalenFreeCoins = "ResetKorvalenFreeCoins";

// Receivers of the plug-in's messages and what they are sent.
inline constexpr const char* kBridgeObject = "KorvalenCMS";
inline constexpr const char* kMessages[] = {"onCMSReady", "BannerAlert", "RewardFinished", "onRewarded",
                                            "TurnOffUserInteraction", "TurnOnUserInteraction", "VideoADAlert",
                                            "isActionLoadedResult", "InterstitialStatus", "ValueFromServer",
                                            "ReturnedValueFromServer", "CurrentTime"};
inline constexpr const char* kFreeCoinMessages[] = {"ReciveKorvalenFreeCoins", "ReciveJar"};

inline constexpr const char* kFailure = "Error Contacting Android!";

// Calls `method` on `host` (none: no host activity). A failure logs kFailure
// and is answered with what failed (empty: the call went through).
std::string call(eng::ServiceHost* host, const std::string& method, const std::vector<eng::HostArg>& args = {});

// The calls of the later screens, with their argument lists.
void SaveToSD(eng::ServiceHost* host, const std::string& photoPath);
void ShareToTwitter(eng::ServiceHost* host, const std::string& photoPath, const std::string& text);
void ShareToInstagram(eng::ServiceHost* host, const std::string& photoPath, const std::string& text);
void SendNotification(eng::ServiceHost* host, const std::string& text, int delaySeconds, int id);
void GetJar(eng::ServiceHost* host);
void ResetKorvalenFreeCoins(eng::ServiceHost* host);

}  // namespace NativePlugin
