#pragma once
// The wardrobe's labels in the chosen language: texts read by element name
// from the language file ("XML/Language" + code: <undo>, <redo>, …), set on
// their text objects in the language's font (Arabic shaped right to left)
// and fitted into each label's box. A text the file lacks stays English.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Resources;
class Scene;
}

class OutfitLabels {
public:
    struct Label {
        const char* object;    // the text object
        const char* key;       // its element in the language file
    };
    // Every label of the wardrobe's buttons and panel.
    static const std::vector<Label>& labels();
    // English texts by key.
    static const std::map<std::string, std::string, std::less<>>& english();

    // Elements directly under the root of a language file: name -> text.
    static std::map<std::string, std::string, std::less<>> readTexts(std::string_view xml);

    // Re-reads the texts and relabels when the chosen language changed.
    void update(eng::Scene& scene, eng::Resources& resources);
    // The text of `key` in the current language as drawn (shaped when right
    // to left) and as written (logical order, for storing).
    std::string text(std::string_view key) const;
    std::string raw(std::string_view key) const;
    // A text the player keeps (a look's name) as the current language draws it.
    std::string shown(const std::string& text) const;
    // Sets `text` on a text object in the current font and fits it.
    void setLabel(eng::GameObject* object, const std::string& text) const;
    const std::string& language() const { return language_; }

private:
    std::string language_;
    std::string font_;
    std::map<std::string, std::string, std::less<>> texts_;
};
