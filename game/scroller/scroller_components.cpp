#include "game/scroller/scroller_components.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"
#include "game/scene/scene_links.hpp"
#include "game/scene_settings.hpp"
#include "game/scroller/buy.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"
#include "game/scroller/quad_item.hpp"
#include "game/scroller/skroluj_predmete.hpp"

namespace {

void linkSceneController() {
    SceneLinks::scrollHolderOf = [](eng::Component& c) -> eng::GameObject* {
        auto* scroller = dynamic_cast<HorizontalMultyScroll*>(&c);
        return scroller ? scroller->go_scrollHolder : nullptr;
    };
    SceneLinks::addOnClicked = [](std::function<void(int)> handler) {
        return HorizontalMultyScroll::OnClicked.add(std::move(handler));
    };
    SceneLinks::removeOnClicked = [](int token) { HorizontalMultyScroll::OnClicked.remove(token); };
    SceneLinks::showBuyButton = [](eng::GameObject& tile, const ItemPtr& item) {
        if (auto* quad = tile.getComponent<QuadItem>()) quad->showBuyButton(item);
    };
}

}  // namespace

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
    linkSceneController();
    eng::World* w = &world;
    world.addGameDump([w](eng::Json& game) {
        w->scene().forEach<HorizontalMultyScroll>(
            [&](HorizontalMultyScroll& s) { game["HorizontalMultyScroll"] = s.dumpState(); });
    });
}
