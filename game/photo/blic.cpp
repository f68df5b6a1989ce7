/*
 * The flash flag lives in the animator, not in the component: until awake has found one, setting
 * and clearing it do nothing.
 */
#include "game/photo/blic.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"

void Blic::awake() {
    animator = gameObject().getComponent<eng::Animator>();
    if (!animator) eng::Log::warning("Blic: \"" + gameObject().name() + "\" has no Animator; the flash never shows");
}

void Blic::opaliBlic() {
    if (animator) animator->setBool(kFlag, true);
}

void Blic::startBlic() {
    if (animator) animator->setBool(kFlag, false);
}

// Without an animator this is false, so a caller polling it goes on at once.
bool Blic::isBlicActive() const { return animator && animator->getBool(kFlag); }

const eng::MethodTable* Blic::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<Blic>()
        .add("opaliBlic", &Blic::opaliBlic)
        .add("startBlic", &Blic::startBlic);
    return &table;
}
