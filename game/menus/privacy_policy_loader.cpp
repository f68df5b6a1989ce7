/*
 * Loads the privacy policy's texts from a resource, puts them on the panel's labels, and opens its
 * web page or a mail on request. awake settles which loader is the single instance; start hides
 * the panel and begins the Load sequence, which reads the XML into the string fields and then
 * copies them to the labels. The link works before loading is done, since it begins with a
 * default.
 */
#include "game/menus/privacy_policy_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/xml.hpp"
#include "engine/platform/system.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/component_fields.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/scene_settings.hpp"

PrivacyPolicyLoader* PrivacyPolicyLoader::instance = nullptr;

void PrivacyPolicyLoader::awake() {
    // The first loader to wake keeps the role. A later one gives up its whole object, not just
    // this component.
    if (instance && instance != this) {
        gameObject().scene().destroy(&gameObject());
        return;
    }
    instance = this;
}

void PrivacyPolicyLoader::onDestroy() {
    // Only the current holder clears the pointer, so the destruction of a surplus loader leaves
    // the real one registered.
    if (instance == this) instance = nullptr;
}

namespace {

// A missing object, or one without a text mesh, is passed over, so labels are optional.
void setText(eng::GameObject* object, const std::string& text) {
    if (auto* mesh = object ? object->getComponent<eng::TextMesh>() : nullptr) mesh->text = text;
}

}  // namespace

void PrivacyPolicyLoader::start() {
    // Keeps a surplus loader from hiding the panel or loading the texts a second time, should it
    // still be started after awake.
    if (instance != this) return;
    DisablePanel();
    setText(privacyPolicyTitleText, "Privacy Policy");
    startSequence("Load", Load(this));
}

void PrivacyPolicyLoader::GoToSitePrivacyPolicy() { eng::worldOf(*this).system().openUrl(linkPrivacyPolicy); }
void PrivacyPolicyLoader::GoToEmail() { eng::worldOf(*this).system().openUrl("mailto:" + emailPrivacyPolicy); }

void PrivacyPolicyLoader::EnablePanel() {
    if (privacyPanel) privacyPanel->setActive(true);
    if (block) block->setActive(true);
}

void PrivacyPolicyLoader::DisablePanel() {
    if (privacyPanel) privacyPanel->setActive(false);
    if (block) block->setActive(false);
}

// The link is replaced, while body and mail texts are appended in document order, so several
// matching elements run together. Reading the same document twice would double them. If parsing
// fails the fields keep their values, and Load still shows them.
void PrivacyPolicyLoader::readPolicy(const std::string& xml) {
    auto doc = eng::XmlDocument::parse(xml);
    if (!doc.ok()) {
        eng::Log::error("privacy_policy: not readable as XML (" + doc.error() + ")");
        return;
    }
    for (const auto& s : doc.root().children("string")) {
        // An element without a name gets an empty one, which matches no branch and is ignored.
        const std::string name = s.attribute("name").value_or("");
        if (name == "privacy_policy_link_text") {
            // The address is taken from the nested "a" element; without one the earlier link stays
            // in use.
            if (auto a = s.child("a"); a.valid()) linkPrivacyPolicy = a.text();
        } else if (name == "name_of_account" || name == "privacy_policy_body_text") {
            textPrivacyPolicy += s.text();
        } else if (name == "email") {
            emailPrivacyPolicy += s.text();
        }
    }
}

void PrivacyPolicyLoader::showTexts() {
    setText(privacyPolicyLink, linkPrivacyPolicy);
    setText(privacyPolicyText, textPrivacyPolicy);
    setText(privacyPolicyEmail, emailPrivacyPolicy);
}

// Runs over several frames. If the resource is missing it ends early, leaving the labels other
// than the title as the scene has them.
eng::Sequence PrivacyPolicyLoader::Load(PrivacyPolicyLoader* self) {
    const auto text = eng::worldOf(*self).resources().loadText("privacy_policy");
    co_await eng::nextFrame();
    if (!text) {
        eng::Log::error("privacy_policy: resource not found");
        co_return;
    }
    self->readPolicy(*text);
    self->showTexts();
    // Toggled a few times so the panel's layout settles on the new texts.
    for (int i = 0; i < 3 && self->contentHolder; ++i) {
        // Rounds 0, 1 and 2 give hidden, shown, hidden, with a frame's wait after each.
        self->contentHolder->setActive(i % 2 == 1);
        co_await eng::nextFrame();
    }
    // The loop's last round leaves the holder hidden, so it has to be switched on again here.
    if (self->contentHolder) self->contentHolder->setActive(true);
}

const eng::MethodTable* PrivacyPolicyLoader::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<PrivacyPolicyLoader>()
        .add("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy)
        .add("GoToEmail", &PrivacyPolicyLoader::GoToEmail)
        .add("EnablePanel", &PrivacyPolicyLoader::EnablePanel)
        .add("DisablePanel", &PrivacyPolicyLoader::DisablePanel);
    return &table;
}

std::unique_ptr<eng::Component> PrivacyPolicyLoader::read(const eng::Json& settings, eng::LoadContext& ctx) {
    auto c = std::make_unique<PrivacyPolicyLoader>();
    PrivacyPolicyLoader* self = c.get();
    // Pairs each settings key with the address of the field it fills; a new scene reference needs
    // a line here as well as its member.
    const std::pair<const char*, eng::GameObject** > slots[] = {
        {"privacyPanel", &self->privacyPanel},           {"privacyPolicyTitleText", &self->privacyPolicyTitleText},
        {"privacyPolicyText", &self->privacyPolicyText}, {"privacyPolicyLink", &self->privacyPolicyLink},
        {"privacyPolicyEmail", &self->privacyPolicyEmail}, {"contentHolder", &self->contentHolder},
        {"block", &self->block}};
    for (const auto& [key, slot] : slots) Game::readObject(settings, key, ctx, slot);
    // A link found in the resource later takes the place of this one.
    eng::componentFields(settings, ctx).read("linkPrivacyPolicy", self->linkPrivacyPolicy);
    return c;
}
