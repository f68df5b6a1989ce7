// The game entry while there is no game library entry: the demo stands in.
#include "app/demo/demo.hpp"
#include "app/game_entry.hpp"

namespace atelier {

void registerGame(eng::World&) {}

std::string defaultScene() { return demo::kDemoScene; }

}  // namespace atelier
