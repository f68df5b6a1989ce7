#pragma once
// The intro screen's taps, on "Camera intro" (the intro's own camera). A tap
// is a press and a release on the same button of layer 9: play starts the
// leave animation (animator integer "Start" = 1), the language button opens
// or closes the picker, the privacy button opens the policy's web page.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
class LoadContext;
}
class LanguageManager;

class Intro : public eng::ComponentOf<Intro> {
public:
    static constexpr const char* kTypeName = "Intro";
    static constexpr uint32_t kIntroLayerMask = 1u << 9;
    static constexpr float kRayDistance = 500;

    std::string clickedItem;
    std::string releasedItem;
    eng::Animator* animator = nullptr;   // the animator of "intro maska"

    std::string RaycastFunction(const eng::Vec3& vector);
    void lateUpdate() override;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    void onTap(const std::string& name);
    LanguageManager* languagePicker();
    bool loggedMissing_ = false;
};
