// atelier: the game in a window, or headless driven by a script (--headless).
#include <iostream>
#include <vector>

#include "app/app_paths.hpp"
#include "app/game_setup.hpp"
#include "app/host_options.hpp"
#include "app/post_notifications.hpp"
#include "app/windowed.hpp"
#include "engine/harness/headless.hpp"
#include "engine/harness/options.hpp"

// Parses in two stages, the host's options first and what they leave through the engine's parser,
// then fills in missing folders and starts one of three runs: posting notifications, headless or
// windowed. A request for help is answered before errors are looked at, and a bad argument returns
// 2 before any run starts.
int main(int argc, char** argv) {
    const atelier::HostOptions host = atelier::parseHostOptions(argc, argv);
    std::vector<char*> rest;
    // These pointers lead into the strings of host.rest, which must stay unchanged while they are
    // in use.
    for (const auto& a : host.rest) rest.push_back(const_cast<char*>(a.c_str()));
    auto parsed = eng::parseOptions(static_cast<int>(rest.size()), rest.data());
    if (parsed.help) {
        std::cout << eng::usageText() << atelier::hostUsageText();
        return 0;
    }
    if (!host.error.empty() || !parsed.ok()) {
        std::cerr << "atelier: " << (host.error.empty() ? parsed.error : host.error) << "\n"
                  << eng::usageText() << atelier::hostUsageText();
        return 2;
    }
    auto options = parsed.options;
    if (options.contentDir.empty()) options.contentDir = atelier::defaultContentDir();
    if (options.saveDir.empty()) options.saveDir = atelier::defaultSaveDir();
    // Comes after the default folders because the stored notifications are found through saveDir.
    if (host.postNotifications) return atelier::postNotificationsNow(options.saveDir, options.now);
    const std::string scene = options.scene;
    auto setup = [&scene](eng::World& world) { return atelier::setUpGame(world, scene); };
    if (options.headless) return eng::runHeadless(options, setup);
    return atelier::runWindowed(options, host.settings, setup);
}
