#pragma once
// The game in a desktop window: SDL window, GL renderer, real clock,
// desktop services. Returns the exit code.
#include "engine/harness/headless.hpp"
#include "engine/harness/options.hpp"

namespace atelier {

int runWindowed(const eng::HarnessOptions& options, const eng::GameSetup& setup);

}  // namespace atelier
