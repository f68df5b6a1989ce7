/*
 * Reacts to the intro animator's clip events by reading its "Start" integer, which serves as the
 * state shared with Intro. StartAnimation hides the buttons when the intro leaves; EndAnimation
 * shows them on return and starts a delayed sequence that writes the next state.
 */
#include "game/menus/intro_animation.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/scene_settings.hpp"

void IntroAnimation::start() { buttonLanguage = gameObject().scene().find("ButtonLanguage"); }

eng::Animator* IntroAnimation::animator() const { return gameObject().getComponent<eng::Animator>(); }

void IntroAnimation::StartAnimation() {
    auto* a = animator();
    // The event also does nothing for other values of "Start", so the buttons are hidden only on
    // the way out.
    if (!a || a->getInteger("Start") != 1) return;
    if (buttonLanguage) buttonLanguage->setActive(false);
    if (privacyPolicy) privacyPolicy->setActive(false);
}

void IntroAnimation::EndAnimation() {
    auto* a = animator();
    if (!a) return;
    const int current = a->getInteger("Start");
    // Values other than 1 and 2 are kept: a clip ending at 3 just writes 3 again after the delay.
    int next = current;
    if (current == 1) {
        next = 3;
    } else if (current == 2) {
        if (buttonLanguage) buttonLanguage->setActive(true);
        if (privacyPolicy) privacyPolicy->setActive(true);
        next = 4;
    }
    startSequence("SetStartLater", SetStartLater(this, next));
}

// The next state is chosen when the clip ends and written half a second later. The parent is
// hidden last, once "Start" has been set, and only for 3.
eng::Sequence IntroAnimation::SetStartLater(IntroAnimation* self, int next) {
    co_await eng::seconds(0.5);
    if (auto* a = self->animator()) a->setInteger("Start", next);
    if (next == 3 && self->gameObject().parent()) self->gameObject().parent()->setActive(false);
}

const eng::MethodTable* IntroAnimation::methods() const {
    // The strings are the names by which the clip events reach these methods, so they must match
    // the names in the clips.
    static const eng::MethodTable table = eng::MethodTable::of<IntroAnimation>()
        .add("StartAnimation", &IntroAnimation::StartAnimation)
        .add("EndAnimation", &IntroAnimation::EndAnimation);
    return &table;
}

std::unique_ptr<eng::Component> IntroAnimation::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto c = std::make_unique<IntroAnimation>();
    IntroAnimation* self = c.get();
    Game::readObject(settings, "privacyPolicy", ctx, &self->privacyPolicy);
    return c;
}
