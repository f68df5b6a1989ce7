// The game's seam into the `atelier` executable: the two functions the app
// declares in its game_entry header.
#include <string>

#include "game/game.hpp"

namespace atelier {

void registerGame(eng::World& world);
std::string defaultScene();

void registerGame(eng::World& world) { Game::setUpWorld(world); }

std::string defaultScene() { return "Scene/Atelier.json"; }

}  // namespace atelier
