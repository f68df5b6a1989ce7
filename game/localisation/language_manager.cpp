// LanguageManager: start-up, changing the language, opening and closing the picker.
#include "game/localisation/language_manager.hpp"

#include "engine/anim/animation.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/storage/prefs.hpp"
#include "engine/world/world.hpp"
#include "engine/world/world_of.hpp"
#include "game/localisation/text_mesh_extensions.hpp"
#include "game/scroller/horizontal_multy_scroll.hpp"

namespace {

constexpr float kLabelCharacterSize = 0.01f;

// Accepts null and returns null for an object without children, so calls can be nested without a
// check between them.
eng::GameObject* firstChild(eng::GameObject* o) { return o && o->childCount() > 0 ? o->child(0) : nullptr; }

// The clip "Language ulazi" lives on the first child of the first child.
eng::Animation* panelClip(eng::GameObject* manager) {
    eng::GameObject* panel = firstChild(firstChild(manager));
    return panel ? panel->getComponent<eng::Animation>() : nullptr;
}

// The font name and the material are changed together, since the material is the one made for that
// font. A missing label, or one without a text mesh, is skipped.
void setFontOn(eng::GameObject* label, const std::string& font) {
    auto* text = label ? label->getComponent<eng::TextMesh>() : nullptr;
    if (!text) return;
    text->style.font = font;
    text->setSharedMaterial(LanguageManager::fontMaterial(font));
}

// Puts the character size back to the base value before fitting, so that each fit starts from the
// same size and not from what the previous language's text left behind.
void refit(eng::GameObject* label, const std::string& text) {
    auto* mesh = label ? label->getComponent<eng::TextMesh>() : nullptr;
    if (!mesh) return;
    mesh->style.characterSize = kLabelCharacterSize;
    mesh->text = text;
    TextMeshExtensions::AdjustFontSize(*mesh, true, true);
}

}  // namespace

eng::Camera* LanguageManager::camera() const { return gameObject().getComponent<eng::Camera>(); }

// Finds the labels and the button list by name, ahead of start, which needs the list to look up
// the stored language. Labels that are not in the scene stay null and are skipped later.
void LanguageManager::awake() {
    gameObject().setName("LanguageManager");
    auto& scene = gameObject().scene();
    languageHolder = scene.find("Jezici slajder");
    if (eng::Camera* cam = camera(); cam && cam->orthographicSize > 0)
        aspectRatio = static_cast<float>(eng::worldOf(*this).screenHeight()) / (2.0f * cam->orthographicSize);
    else
        eng::Log::error("LanguageManager: no orthographic camera on its object; the picker drags one pixel a unit");
    lang_freeCoins = scene.find("Free coins tekst");
    lang_play = scene.find("Play");
    lang_collect = scene.find("Collect");
    lang_share = firstChild(scene.find("ShareButton"));
    if (!languageHolder) eng::Log::error("LanguageManager: no \"Jezici slajder\"; the picker has no buttons");
}

eng::GameObject* LanguageManager::button(const std::string& code) const {
    return languageHolder ? languageHolder->find(code) : nullptr;
}

// Restores the stored language. A stored code that has no button falls back to "_en", and the
// preference itself is not rewritten. If "_en" has no button either, setChangeLanguage logs it and
// changes nothing.
void LanguageManager::start() {
    eng::Prefs& prefs = eng::worldOf(*this).prefs();
    chosenLanguage = prefs.hasKey("choosenLanguage") ? prefs.getString("choosenLanguage") : "_en";
    eng::GameObject* rez = button(chosenLanguage);
    if (!rez) {
        eng::Log::error("LanguageManager: no language button \"" + chosenLanguage + "\"; \"_en\" is used instead");
        chosenLanguage = "_en";
        rez = button(chosenLanguage);
    }
    setChangeLanguage(rez);
}

// The code is searched for as a piece of the joined list: "_jp" occurs in
// "_srb_rus_zh_jp_gre_ar_pol_tur" and gets the fallback font, "_kor" is found in the second list,
// and "_en" is in neither and gets the regular one. The leading underscore marks where a code
// begins, so a new code must not be the beginning of a listed one unless it shares that font.
std::string LanguageManager::fontFor(const std::string& code) const {
    if (badLanguages.find(code) != std::string::npos) return fallBackFont;
    if (badLanguages2.find(code) != std::string::npos) return koreanFont;
    return regularFont;
}

// The order matters: RefreshTexts builds its file name from chosenLanguage and fontFor picks by
// it, so the name is set first, and restyle copies the refreshed texts into the labels, so it
// comes last. The choice is not saved here; the picker does that when a button is tapped.
void LanguageManager::setChangeLanguage(eng::GameObject* rez) {
    if (!rez) {
        eng::Log::error("LanguageManager: no language button to change to; the language stays " + chosenLanguage);
        return;
    }
    auto* icon = rez->getComponent<eng::SpriteRenderer>();
    auto* flag = gameObject().scene().find("ButtonLanguage");
    if (auto* target = flag ? flag->getComponent<eng::SpriteRenderer>() : nullptr; target && icon)
        target->sprite = icon->sprite;
    chosenLanguage = rez->name();
    RefreshTexts();
    chosenFont = fontFor(chosenLanguage);
    restyle(chosenFont);
}

// Fonts go on before any text is fitted, because the space a text takes depends on the font it is
// drawn with.
void LanguageManager::restyle(const std::string& font) {
    for (eng::GameObject* label : {lang_freeCoins, lang_play, lang_collect, lang_share}) setFontOn(label, font);
    restyleOthers(font);
    refit(lang_freeCoins, freeCoins);
    refit(lang_play, play);
    refit(lang_collect, collect);
    refit(lang_share, share);
}

// The gifts card is reached by component and method name, so this code does not depend on its
// class; receive returning false counts as a missing neighbour. Since this runs on every language
// change, the flags limit each message to one per manager.
void LanguageManager::restyleOthers(const std::string& font) {
    auto& scene = gameObject().scene();
    eng::GameObject* card = scene.find("Kartica pokloni_2");
    eng::Component* gifts = card ? card->getComponent("Pokloni") : nullptr;
    if ((!gifts || !gifts->receive("setFont", font)) && !loggedGifts_) {
        eng::Log::warning("LanguageManager: no Pokloni.setFont on \"Kartica pokloni_2\"; the gifts card keeps its font");
        loggedGifts_ = true;
    }
    eng::GameObject* strip = scene.find("scroll_Camera");
    if (auto* scroller = strip ? strip->getComponent<HorizontalMultyScroll>() : nullptr) {
        scroller->setBuyFont(font);
    } else if (!loggedStrip_) {
        eng::Log::error("LanguageManager: no HorizontalMultyScroll on \"scroll_Camera\"; the buy buttons keep their font");
        loggedStrip_ = true;
    }
}

// Works as a toggle: called while the picker is open, it closes it. languageActive is set even
// when the panel has no clip, because lateUpdate handles taps and drags by that flag and not by
// the animation.
void LanguageManager::openLanguages() {
    if (languageActive) return closeLanguages();
    if (auto* anim = panelClip(&gameObject())) anim->play(kClip, 0.0f, 1.0f);
    languageActive = true;
}

// Uses the opening clip again with the last argument negated and 0.9999 in place of 0. The early
// return keeps a second call from starting the clip again.
void LanguageManager::closeLanguages() {
    if (!languageActive) return;
    if (auto* anim = panelClip(&gameObject())) anim->play(kClip, 0.9999f, -1.0f);
    languageActive = false;
}

// The strings are the names under which other objects call these methods, so they must stay the
// same when a method is renamed. The table is built on the first call and shared by all managers.
const eng::MethodTable* LanguageManager::methods() const {
    static const eng::MethodTable table = eng::MethodTable::of<LanguageManager>()
        .add("openLanguages", &LanguageManager::openLanguages)
        .add("closeLanguages", &LanguageManager::closeLanguages);
    return &table;
}

// After an object tree is copied, the links still point at the originals; each one that is set is
// replaced by what copyOf gives for it. A new GameObject member has to be added to this list, or
// the copy would go on changing the original's object.
void LanguageManager::remapObjects(const ObjectMap& copyOf) {
    for (eng::GameObject** slot : {&lang_freeCoins, &lang_play, &lang_collect, &lang_share, &clickedOn, &languageHolder})
        if (*slot) *slot = copyOf(*slot);
}

// A font name is taken only when its key is present and holds a string; otherwise the default from
// the class stays.
std::unique_ptr<eng::Component> LanguageManager::read(const eng::Json& settings, eng::LoadContext&) {
    auto c = std::make_unique<LanguageManager>();
    for (auto [key, slot] : {std::pair{"regularFont", &c->regularFont}, std::pair{"fallBackFont", &c->fallBackFont},
                             std::pair{"koreanFont", &c->koreanFont}})
        if (settings.contains(key) && settings[key].is_string()) *slot = settings[key].get<std::string>();
    return c;
}
