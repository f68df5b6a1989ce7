#pragma once
// The model view's part of a world: the reader of RotateGirl and its entry
// in the state dump ("game": {"RotateGirl": {...}}).
namespace eng {
class ComponentTypes;
class World;
}

void registerViewComponents(eng::ComponentTypes& types);
// Resets isRotateDoll, registers the reader and adds the dump. Once per world.
void setUpView(eng::World& world);
