/*
 * Passes every service call to the desktop host and then hands the photos named in save and share
 * calls to the browser, while tick() takes the desktop host's pending messages and posts them as
 * this host's own.
 */
#include "engine/platform/web_host.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/platform/web_browser.hpp"

namespace eng {
namespace {

// Throws when the argument is absent or is not a string; the returned reference points into `args`
// and lives no longer.
const std::string& textAt(const std::vector<HostArg>& args, size_t i, const char* what) {
    if (i >= args.size() || !std::holds_alternative<std::string>(args[i]))
        throw std::runtime_error(std::string("the ") + what + " is missing");
    return std::get<std::string>(args[i]);
}

}  // namespace

void WebHost::call(const std::string& method, const std::vector<HostArg>& args) {
    if (method == "SaveToSD") {
        desktop_->call(method, args);   // recorded and copied into the album, as on the desktop
        offerFile(textAt(args, 0, "photo path"), "");
    } else if (method == "ShareToTwitter" || method == "ShareToInstagram") {
        desktop_->call(method, args);
        offerFile(textAt(args, 0, "photo path"), textAt(args, 1, "share text"));
    } else {
        desktop_->call(method, args);
    }
}

void WebHost::tick(double dt) {
    desktop_->tick(dt);
    for (auto& m : desktop_->takePending()) post(std::move(m));
}

}  // namespace eng
