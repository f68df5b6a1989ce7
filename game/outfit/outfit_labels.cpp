/*
 * Keeps the wardrobe's texts and font for the chosen language and writes them onto the scene's
 * text objects. update() does the work when the language changes: it lays the language file's
 * texts over the English ones, takes the font and sets every label of the table. text(), raw() and
 * setLabel() then serve other texts from the same stored language, texts and font.
 */
#include "game/outfit/outfit_labels.hpp"

#include "engine/core/log.hpp"
#include "engine/core/xml.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/scene.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "game/localisation/language_manager.hpp"
#include "game/localisation/text_mesh_extensions.hpp"
#include "game/outfit/find_named.hpp"

namespace {

constexpr float kLabelCharacterSize = 0.01f;   // the size fitting starts from

}  // namespace

const std::vector<OutfitLabels::Label>& OutfitLabels::labels() {
    // Two objects may share a key, as both "looks" labels do.
    static const std::vector<Label> all = {
        {"Undo tekst", "undo"},       {"Redo tekst", "redo"},         {"Randomise tekst", "randomise"},
        {"Looks tekst", "looks"},     {"Looks save tekst", "save"},   {"Looks tab tekst", "looks"},
        {"Closet tab tekst", "closet"}, {"Look delete yes tekst", "delete"}, {"Look delete no tekst", "keep"},
        {"Look delete naslov", "deleteLook"},
    };
    return all;
}

const std::map<std::string, std::string, std::less<>>& OutfitLabels::english() {
    // These keys are also the filter for language files: update() takes no element whose name is
    // missing here.
    static const std::map<std::string, std::string, std::less<>> texts = {
        {"undo", "Undo"},     {"redo", "Redo"},       {"randomise", "Randomise"}, {"looks", "Looks"},
        {"save", "Save"},     {"closet", "Closet"},   {"delete", "Delete"},       {"keep", "Keep"},
        {"deleteLook", "Delete this look?"},          {"lookName", "Look"},
        {"missingItem", "No longer in the catalog:"}, {"renameLook", "Rename"},
    };
    return texts;
}

std::map<std::string, std::string, std::less<>> OutfitLabels::readTexts(std::string_view xml) {
    std::map<std::string, std::string, std::less<>> out;
    const auto doc = eng::XmlDocument::parse(xml);
    // A file that does not parse gives no texts, so update() leaves the labels English.
    if (!doc.ok()) return out;
    for (const auto& e : doc.root().children()) out[e.name()] = e.text();
    return out;
}

void OutfitLabels::update(eng::Scene& scene, eng::Resources& resources) {
    if (language_ == LanguageManager::chosenLanguage) return;
    // Set before the file is read, so a missing file is warned about once per change of language;
    // text() below also needs it to choose the shaping.
    language_ = LanguageManager::chosenLanguage;
    // Starting from English again keeps the previous language's texts from showing where the new
    // file has a gap.
    texts_ = english();
    const std::string file = "XML/Language" + language_;
    if (const auto xml = resources.loadText(file)) {
        for (auto& [key, value] : readTexts(*xml))
            if (texts_.count(key)) texts_[key] = value;
    } else {
        eng::Log::warning("Wardrobe: no language file " + file + "; its labels stay English");
    }
    // Without a language manager the font stays empty, and setLabel() then leaves each label's
    // font and material alone.
    font_.clear();
    scene.forEach<LanguageManager>([&](LanguageManager& m) { font_ = m.chosenFont; });
    for (const Label& label : labels()) setLabel(Outfit::findNamed(scene, label.object), text(label.key));
}

std::string OutfitLabels::text(std::string_view key) const { return shown(raw(key)); }

std::string OutfitLabels::shown(const std::string& text) const {
    return language_ == "_ar" ? eng::shapeRightToLeft(text) : text;
}

// Falls back from the current texts to the English ones, which also serves calls before the first
// update(), and last to the key itself.
std::string OutfitLabels::raw(std::string_view key) const {
    auto it = texts_.find(key);
    if (it != texts_.end()) return it->second;
    auto en = english().find(key);
    return en != english().end() ? en->second : std::string(key);
}

void OutfitLabels::setLabel(eng::GameObject* object, const std::string& text) const {
    auto* mesh = object ? object->getComponent<eng::TextMesh>() : nullptr;
    if (!mesh) return;
    if (!font_.empty()) {
        mesh->style.font = font_;
        mesh->setSharedMaterial(LanguageManager::fontMaterial(font_));
    }
    // Put back before each fitting, so that the size does not build on what an earlier text was
    // fitted to.
    mesh->style.characterSize = kLabelCharacterSize;
    mesh->text = text;
    TextMeshExtensions::AdjustFontSize(*mesh, true, true);
}
