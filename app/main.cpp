// atelier: the game in a window, or headless driven by a script (--headless).
#include <iostream>

#include "app/app_paths.hpp"
#include "app/game_setup.hpp"
#include "app/windowed.hpp"
#include "engine/harness/headless.hpp"
#include "engine/harness/options.hpp"

int main(int argc, char** argv) {
    auto parsed = eng::parseOptions(argc, argv);
    if (parsed.help) {
        std::cout << eng::usageText();
        return 0;
    }
    if (!parsed.ok()) {
        std::cerr << "atelier: " << parsed.error << "\n" << eng::usageText();
        return 2;
    }
    auto options = parsed.options;
    if (options.contentDir.empty()) options.contentDir = atelier::defaultContentDir();
    if (options.saveDir.empty()) options.saveDir = atelier::defaultSaveDir();
    const std::string scene = options.scene;
    auto setup = [&scene](eng::World& world) { return atelier::setUpGame(world, scene); };
    if (options.headless) return eng::runHeadless(options, setup);
    return atelier::runWindowed(options, setup);
}
