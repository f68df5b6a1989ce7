#pragma once
// The item strip's part of a world: the readers of its component types
// (HorizontalMultyScroll, QuadItem, Buy, SkrolujPredmete), the dressing
// scene's links to it (SceneLinks) and its entry in the state dump
// ("game": {"HorizontalMultyScroll": {...}}).
namespace eng {
class ComponentTypes;
class World;
}

void registerScrollerComponents(eng::ComponentTypes& types);
// Resets the strip's static state (tap handlers, text fitter), registers the
// readers, links the scene controller and adds the dump. Once per world.
void setUpScroller(eng::World& world);
