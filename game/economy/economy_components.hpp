#pragma once
// The coins-and-rewards part of a world: the readers of DailyRewards, Pokloni
// and GetJarReciverManager, their static state reset, and their entries in
// the state dump ("game": {"DailyRewards": …, "Pokloni": …,
// "GetJarReciverManager": …}), under the classes' own field names.
namespace eng {
class World;
}

// Once per world, when it is created.
void setUpEconomy(eng::World& world);
