#pragma once
// The game's entry: registers, once per process, what every new world needs
// from the game — the static classes back to their start state and bound to
// the world's services, the readers of the game's component types, and the
// game's part of the state dump ("game": Parser, MainClass, MyPlayer, …).
#include "engine/core/json.hpp"

namespace eng {
class World;
}

namespace Game {

// Safe to call more than once; the hooks are added the first time.
void registerWithWorlds();
// The game's static classes back to their start state, bound to nothing.
void resetStatics();
// What registerWithWorlds does for one world (tests call it directly too).
void setUpWorld(eng::World& world);
// The "game" object of the state dump.
void dump(eng::World& world, eng::Json& game);

}  // namespace Game
