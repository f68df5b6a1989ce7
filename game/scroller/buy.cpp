/*
 * Passes the button's animation events on: the click goes to the parent tile's QuadItem, the
 * retract starts a short sequence that hides the button.
 */
#include "game/scroller/buy.hpp"

#include "engine/core/log.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "game/scroller/quad_item.hpp"

void Buy::KliknutAnimacijaGotova() {
    eng::GameObject* tile = gameObject().parent();
    if (auto* quad = tile ? tile->getComponent<QuadItem>() : nullptr) {
        quad->KliknutAnimacijaGotova();
        return;
    }
    eng::Log::error("Buy on " + gameObject().name() + ": no QuadItem on its parent; the unlock is not asked for");
}

void Buy::SklanjaSeAnimacijaGotova() { startSequence("SklanjaSeAnimacijaGotova", hideAfterRetract(this)); }

// Objects are looked up after the wait, so the renderers switched off are those present at that
// moment. Only the first child is treated as the text, and a button without children is accepted.
eng::Sequence Buy::hideAfterRetract(Buy* self) {
    co_await eng::seconds(kHideDelay);
    eng::GameObject& buy = self->gameObject();
    if (auto* r = buy.getComponent<eng::Renderer3D>()) r->setEnabled(false);
    if (buy.childCount() > 0)
        if (auto* r = buy.child(0)->getComponent<eng::Renderer3D>()) r->setEnabled(false);
}

const eng::MethodTable* Buy::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<Buy>()
        .add("KliknutAnimacijaGotova", &Buy::KliknutAnimacijaGotova)
        .add("SklanjaSeAnimacijaGotova", &Buy::SklanjaSeAnimacijaGotova);
    return &table;
}
