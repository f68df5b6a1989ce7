/*
 * Picks a share's target and text by plain string comparison, without keeping any state.
 */
#include "game/photo/share_routing.hpp"

namespace ShareRouting {

std::string shareText(const std::string& function, const std::string& caption, const std::string& instagramText) {
    // Tested before the caption, so what the player typed, placeholder or not, has no effect on an
    // Instagram share.
    if (function == kInstagram) return instagramText;
    return caption == kPlaceholder ? std::string() : caption;
}

bool callsHost(const std::string& function) { return function != kFacebook; }

bool sendsSave(const std::string& function) { return function != kTwitter; }

const char* functionForShareType(const std::string& shareType) {
    if (shareType == "0") return kFacebook;
    if (shareType == "1") return kTwitter;
    if (shareType == "2") return kInstagram;
    return nullptr;
}

}  // namespace ShareRouting
