#pragma once
// The wardrobe's part of a world: the reader of its component and its part
// of the state dump ("OutfitHistory", "OutfitDecks", "LooksStore", "Wardrobe").
namespace eng {
class World;
}

void setUpOutfit(eng::World& world);
