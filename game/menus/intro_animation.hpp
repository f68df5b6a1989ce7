#pragma once
// Receives the intro animator's clip events on "intro maska": the language
// and privacy buttons hide while the intro leaves and come back when it has
// returned; half a second after a clip ends the animator's "Start" moves on
// (1 -> 3: gone, and the intro's parent object hides; 2 -> 4: back).
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class LoadContext;
}

class IntroAnimation : public eng::ComponentOf<IntroAnimation> {
public:
    static constexpr const char* kTypeName = "IntroAnimation";

    eng::GameObject* buttonLanguage = nullptr;
    eng::GameObject* privacyPolicy = nullptr;

    void start() override;
    void StartAnimation();
    void EndAnimation();
    const eng::MethodTable* methods() const override;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    eng::Animator* animator() const;
    static eng::Sequence SetStartLater(IntroAnimation* self, int next);
};
