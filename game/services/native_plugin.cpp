/*
 * Passes named calls to the service host and turns whatever goes wrong into text, so that no
 * exception from the host reaches the game. A null host is handled as one more failure. The
 * wrappers fix each method's name and argument order and drop the returned text, so their callers
 * are not told of a failure.
 */
#include "game/services/native_plugin.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace NativePlugin {

std::string call(eng::ServiceHost* host, const std::string& method, const std::vector<eng::HostArg>& args) {
    std::string error;
    if (!host) {
        error = "no host activity for \"" + method + "\"";
    } else {
        try {
            host->call(method, args);
        } catch (const std::exception& e) {
            error = "\"" + method + "\": " + e.what();
        } catch (...) {
            // Takes what is not derived from std::exception, which would otherwise leave this
            // function.
            error = "\"" + method + "\": unknown failure";
        }
    }
    // The log gets the fixed text only; the detail in error goes to the caller.
    if (!error.empty()) eng::Log::error(kFailure);
    return error;
}

void SaveToSD(eng::ServiceHost* host, const std::string& photoPath) {
    call(host, kSaveToSD, {photoPath, std::string("VaderOv"), std::string("png")});
}

void ShareToTwitter(eng::ServiceHost* host, const std::string& photoPath, const std::string& text) {
    call(host, kShareToTwitter, {photoPath, text});
}

void ShareToInstagram(eng::ServiceHost* host, const std::string& photoPath, const std::string& text) {
    call(host, kShareToInstagram, {photoPath, text});
}

void SendNotification(eng::ServiceHost* host, const std::string& text, int delaySeconds, int id) {
    call(host, kSendNotification, {text, delaySeconds, id});
}

void GetJar(eng::ServiceHost* host) { call(host, kGetJar); }

void ResetKorvalenFreeCoins(eng::ServiceHost* host) { call(host, kResetKorvalenFreeCoins); }

}  // namespace NativePlugin
