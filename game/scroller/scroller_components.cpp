/*
 * Connects the strip to a world: static state is reset first, then the component readers are
 * registered under their type names and the state dump is added.
 */
#include "game/scroller/scroller_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/scene_settings.hpp"
#include "game/scroller/buy.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/scroller/quad_item.hpp"
#include "game/scroller/skroluj_predmete.hpp"

void registerScrollerComponents(eng::ComponentTypes& types) {
    types.add(HorizontalMultyScroll::kTypeName, HorizontalMultyScroll::read);
    types.add(QuadItem::kTypeName, Game::plainReader<QuadItem>);
    types.add(Buy::kTypeName, Game::plainReader<Buy>);
    types.add(SkrolujPredmete::kTypeName, Game::plainReader<SkrolujPredmete>);
}

void setUpScroller(eng::World& world) {
    HorizontalMultyScroll::reset();
    QuadItem::reset();
    registerScrollerComponents(world.componentTypes());
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        // Runs whenever the dump is taken, through the captured world pointer. Several strips
        // would write to the same key, leaving the last one visited.
        w->scene().forEach<HorizontalMultyScroll>(
            [&](HorizontalMultyScroll& s) { game["HorizontalMultyScroll"] = s.dumpState(); });
    });
}
