#pragma once
// The item strip's part of a world: the readers of its component types
// (HorizontalMultyScroll, QuadItem, Buy, SkrolujPredmete) and its entry in
// the state dump ("game": {"HorizontalMultyScroll": {...}}).
namespace eng {
class ComponentTypes;
class World;
}

void registerScrollerComponents(eng::ComponentTypes& types);
// Resets the strip's static state (tap handlers, text fitter), registers the
// readers and adds the dump. Once per world.
void setUpScroller(eng::World& world);
