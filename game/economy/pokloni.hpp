#pragma once
// The gifts card "Kartica pokloni_2": announces the release that has just
// arrived (three thumbnails under the localised "greatNewItems"), and when the
// player closes it, comes back once with the preview of the next release
// ("moreItems", "coming ....", the clock icon "Kartica pokloni_0" shown).
//
// The card's clip "Inapp izlazi" slides it in forwards and out backwards; its
// event OpenEvent, reached at the end of the slide-out, decides what follows:
// after the newest release the preview (if a later release exists), else and
// after the preview Parser.isInterfaceBusy is released for the next panel.
//
// Thumbnails: material "ThumbMaterial/" + thumbnail without its extension on
// "Item1" … "Item3"; a release with fewer than three items hides the quads it
// cannot fill. The texts are the current language's, fitted into their
// colliders (AdjustFontSize, rows split at spaces).
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

class Pokloni : public eng::ComponentOf<Pokloni> {
public:
    static constexpr const char* kTypeName = "Pokloni";
    static constexpr const char* kClip = "Inapp izlazi";
    static constexpr float kCharacterSize = 0.01f;
    static constexpr int kQuads = 3;

    eng::GameObject* item1 = nullptr;
    eng::GameObject* item2 = nullptr;
    eng::GameObject* item3 = nullptr;
    eng::GameObject* sat = nullptr;
    eng::GameObject* textGore = nullptr;
    eng::GameObject* textDole = nullptr;
    static std::vector<eng::GameObject*> listItem;

    Pokloni() = default;
    // A copy keeps no links to the original's children.
    Pokloni(const Pokloni& other) : ComponentOf(other) {}

    void setMaterials();
    bool setNextMaterials();
    void OpenEvent();
    void CloseEvent() {}
    void ClosePokloni();
    void setFont(const std::string& font);

    // The preview of the next release is showing (the clock icon is on).
    bool showsPreview() const;

    void awake() override;
    void onDestroy() override;
    const eng::MethodTable* methods() const override;
    static void reset();

private:
    void setText(eng::GameObject* line, const std::string& text);
    void setNextMaterialsFromTable() { setNextMaterials(); }
};
