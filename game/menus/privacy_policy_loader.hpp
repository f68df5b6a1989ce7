#pragma once
// The privacy policy: its texts come from the resource "privacy_policy" (an
// XML document of "string" elements by "name"); the intro's privacy button
// opens its web address. One loader per run: a second one destroys its own
// object. The panel is an object shown or hidden as a whole.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class LoadContext;
}

class PrivacyPolicyLoader : public eng::ComponentOf<PrivacyPolicyLoader> {
public:
    static constexpr const char* kTypeName = "PrivacyPolicyLoader";

    static PrivacyPolicyLoader* instance;
    eng::GameObject* privacyPanel = nullptr;
    eng::GameObject* privacyPolicyTitleText = nullptr;
    eng::GameObject* privacyPolicyText = nullptr;
    eng::GameObject* privacyPolicyLink = nullptr;
    eng::GameObject* privacyPolicyEmail = nullptr;
    eng::GameObject* contentHolder = nullptr;
    eng::GameObject* block = nullptr;
    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy = "https://atelier-game.org/privacy";
    std::string emailPrivacyPolicy;

    void awake() override;
    void start() override;
    void onDestroy() override;
    void GoToSitePrivacyPolicy();
    void GoToEmail();
    void EnablePanel();
    void DisablePanel();
    // Takes the texts of the resource's "string" elements.
    void readPolicy(const std::string& xml);
    const eng::MethodTable* methods() const override;

    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);
    static void reset() { instance = nullptr; }

private:
    static eng::Sequence Load(PrivacyPolicyLoader* self);
    void showTexts();
};
