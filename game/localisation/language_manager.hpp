#pragma once
// The interface languages: the texts of the current language (static, read
// by every screen that builds a text), the font that can draw it, the fixed
// labels restyled and re-fitted on a change, and the language picker — a
// vertical list of language buttons ("Jezici slajder", layer 11) that slides
// in from the intro, drags with momentum and sets the tapped language.
//
// A language is a code starting with "_" ("_en"): a picker button of that
// name and a text resource "XML/Language" + code whose root holds at least
// 18 elements, taken by position (2, 3 and 17 are read past). The picked
// code is stored under "choosenLanguage".
//
// Fonts: `fallBackFont` for the codes in `badLanguages`, `koreanFont` for
// those in `badLanguages2`, `regularFont` otherwise. Arabic ("_ar") texts
// are shaped right to left (joined letter forms, visual order, Western digits).
//
// Where a language cannot be used the current texts stay and one line is
// logged: a code with no button, a missing language file, a file that is not
// well-formed XML, or one with fewer than 18 elements (the texts read before
// the gap are taken, as "Error XML parssing....").
#include <array>
#include <map>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Camera;
class LoadContext;
class Resources;
}

class LanguageManager : public eng::ComponentOf<LanguageManager> {
public:
    static constexpr const char* kTypeName = "LanguageManager";
    static constexpr int kLanguageLayer = 11;
    static constexpr float kRayDistance = 500;
    static constexpr float kDragStart = 40;      // pixels a press may move and still be a tap
    static constexpr float kTopLimit = 23;       // the list's world y range
    static constexpr float kBottomLimit = -2;
    static constexpr float kPushBack = 0.1f;     // speed of the push back into the range
    static constexpr float kDamping = 0.92f;     // momentum kept per frame
    static constexpr int kTextCount = 18;        // elements read from a language file
    static constexpr const char* kClip = "Language ulazi";

    // ---- static state (the whole program) ----
    static std::string chosenLanguage;
    static std::string badLanguages;
    static std::string badLanguages2;
    static bool languageActive;
    static std::string freeCoins, play, collect, newStr, greatNewItems, moreItems, coming, share, imageSaved,
        newItemRecived, allItemsSake, dailyRewards, shareText, shareTextInstagram, buy;

    // The text field at a language file's position (nullptr for 2, 3, 17).
    static std::string* textAt(int position);
    // Reloads every text of `chosenLanguage` from its file.
    static void RefreshTexts();
    // The font the rules above give for `code`, from this manager's fonts.
    std::string fontFor(const std::string& code) const;
    // The shared material drawn with `font` (one per font name).
    static eng::MaterialPtr fontMaterial(const std::string& font);

    // Back to the start state (English texts, picker closed, no resources).
    static void reset();
    static void bind(eng::Resources* resources) { resources_ = resources; }

    // ---- the component on the picker's camera object ----
    std::string regularFont = "Atelier Regular";
    std::string fallBackFont = "Atelier Fallback";
    std::string koreanFont = "Atelier Korean";
    eng::GameObject* lang_freeCoins = nullptr;
    eng::GameObject* lang_play = nullptr;
    eng::GameObject* lang_collect = nullptr;
    eng::GameObject* lang_share = nullptr;
    bool startMov = false;
    bool moving = false;
    eng::GameObject* clickedOn = nullptr;
    eng::GameObject* languageHolder = nullptr;
    eng::Vec3 scaleSave{1};
    float startY = 0;
    float forceY = 0;
    float aspectRatio = 1;
    std::string chosenFont;   // the font of the last change

    void awake() override;
    void start() override;
    // The picker, every frame while it is open. Late and after the others:
    // the dressing scene's Back-key check (also late) must still see the
    // picker open, so a Back that closes the picker is not an "Exit" too.
    void lateUpdate() override;
    int updateOrder() const override { return 1; }

    void setChangeLanguage(eng::GameObject* rez);
    void openLanguages();
    void closeLanguages();
    eng::GameObject* RaycastFunct(const eng::Vec3& v);
    void AnimateButton(eng::GameObject* btn, int Onoff);

    const eng::MethodTable* methods() const override;
    void remapObjects(const ObjectMap& copyOf) override;
    static std::unique_ptr<eng::Component> read(const eng::Json& settings, eng::LoadContext& ctx);

private:
    void pickerInput();
    void momentum();
    void restyle(const std::string& font);
    void restyleOthers(const std::string& font);
    eng::GameObject* button(const std::string& code) const;
    eng::Camera* camera() const;

    bool loggedGifts_ = false;   // each missing neighbour is said once
    bool loggedStrip_ = false;
    static eng::Resources* resources_;
    static std::map<std::string, eng::MaterialPtr, std::less<>> fontMaterials_;
};
