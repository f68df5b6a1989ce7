#pragma once
// The game in a desktop window: SDL window, GL renderer, real clock,
// desktop services (the desktop service host and its overlay). Returns the exit code.
#include "engine/harness/headless.hpp"
#include "engine/harness/options.hpp"
#include "engine/platform/desktop_host_settings.hpp"

namespace atelier {

int runWindowed(const eng::HarnessOptions& options, const eng::DesktopHostSettings& hostSettings,
                const eng::GameSetup& setup);

}  // namespace atelier
