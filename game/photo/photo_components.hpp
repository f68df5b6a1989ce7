#pragma once
// Photo mode's part of a world: the readers of its components (Blic,
// PhoneCamera) and its part of the state dump ("PhoneCamera").
namespace eng {
class World;
}

void setUpPhoto(eng::World& world);
