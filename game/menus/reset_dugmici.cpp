/*
 * Hides the reset-button group shortly after its clip's event arrives while the clip runs
 * backwards.
 */
#include "game/menus/reset_dugmici.hpp"

#include "engine/anim/animation.hpp"
#include "engine/scene/game_object.hpp"

void ResetDugmici::DisableResetButton() {
    auto* anim = gameObject().getComponent<eng::Animation>();
    const eng::AnimationState* state = anim ? anim->state("Reset idugmici izlaze") : nullptr;
    // A negative speed means the clip is playing in reverse. An event during forward play, or with
    // the clip missing, leaves the group visible.
    if (state && state->speed < 0) startSequence("HideSoon", HideSoon(this));
}

eng::Sequence ResetDugmici::HideSoon(ResetDugmici* self) {
    co_await eng::seconds(0.01);
    self->gameObject().setActive(false);
}

const eng::MethodTable* ResetDugmici::methods() const {
    static const eng::MethodTable table =
        eng::MethodTable::of<ResetDugmici>().add("DisableResetButton", &ResetDugmici::DisableResetButton);
    return &table;
}
