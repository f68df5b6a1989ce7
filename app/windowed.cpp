#include "app/windowed.hpp"

#include <iostream>

namespace atelier {

int runWindowed(const eng::HarnessOptions&, const eng::GameSetup&) {
    std::cerr << "atelier: the window is not available in this build yet; run headless:\n"
                 "  atelier --headless --script FILE   (or --frames N)\n";
    return 1;
}

}  // namespace atelier
