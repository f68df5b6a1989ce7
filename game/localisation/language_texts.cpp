// LanguageManager's static side: the texts, their file, the fonts' materials.
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/xml.hpp"
#include "engine/resources/resources.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "game/localisation/language_manager.hpp"

// The strings are empty until reset gives them their English values, so reset has to run before
// any screen reads a text.
std::string LanguageManager::chosenLanguage;
std::string LanguageManager::badLanguages;
std::string LanguageManager::badLanguages2;
bool LanguageManager::languageActive = false;
std::string LanguageManager::freeCoins, LanguageManager::play, LanguageManager::collect, LanguageManager::newStr,
    LanguageManager::greatNewItems, LanguageManager::moreItems, LanguageManager::coming, LanguageManager::share,
    LanguageManager::imageSaved, LanguageManager::newItemRecived, LanguageManager::allItemsSake,
    LanguageManager::dailyRewards, LanguageManager::shareText, LanguageManager::shareTextInstagram,
    LanguageManager::buy;
eng::Resources* LanguageManager::resources_ = nullptr;
std::map<std::string, eng::MaterialPtr, std::less<>> LanguageManager::fontMaterials_;

namespace {

constexpr const char* kShareLead =
    "Look at the fabulous outfits my fashion model is wearing! How would you style her up? ";

}  // namespace

// Gives every text a built-in English value, so the interface has words even if no language file
// can be read.
void LanguageManager::reset() {
    chosenLanguage = "_en";
    // Codes are joined without a separator because fontFor searches for the code, underscore
    // included, inside the whole string.
    badLanguages = "_srb_rus_zh_jp_gre_ar_pol_tur";
    badLanguages2 = "_kor";
    languageActive = false;
    freeCoins = "Free coins";
    play = "Play";
    collect = "Collect";
    newStr = "New";
    greatNewItems = "Great new items";
    moreItems = "More items";
    coming = "coming in";
    share = "Share";
    imageSaved = "Image saved to gallery";
    newItemRecived = "New item received";
    allItemsSake = "All items on sale";
    dailyRewards = "Daily rewards";
    shareText = std::string(kShareLead) + "https://brightlook.app/atelier";
    shareTextInstagram = std::string(kShareLead) + "@brightlookapp";
    buy = "Buy";
    // Must be bound again after a reset. Until then RefreshTexts finds no file, logs it and leaves
    // the texts alone.
    resources_ = nullptr;
    fontMaterials_.clear();
}

// Maps a place in the language file to its field: 4 is collect, 16 is buy. The result is null for
// the places without a field and for numbers outside 0 to 17, so callers have to test it. The
// table can be static because the strings it points at are static too; its order must match the
// order of the files.
std::string* LanguageManager::textAt(int position) {
    static std::string* const fields[kTextCount] = {
        &freeCoins, &play,       nullptr,         nullptr,       &collect,      &newStr,
        &greatNewItems, &moreItems, &coming,      &share,        &imageSaved,   &newItemRecived,
        &allItemsSake, &dailyRewards, &shareText, &shareTextInstagram, &buy,    nullptr};
    return position >= 0 && position < kTextCount ? fields[position] : nullptr;
}

// Both whole-file checks come before the first assignment, so a missing or malformed file changes
// no text. A short file is taken as far as it goes: with 10 elements, places 0 to 9 are read,
// share is the last text replaced, and imageSaved and those after it keep their old values.
void LanguageManager::RefreshTexts() {
    const std::string file = "XML/Language" + chosenLanguage;
    const auto text = resources_ ? resources_->loadText(file) : std::nullopt;
    if (!text) {
        eng::Log::error("LanguageManager: language file " + file + " not found; the texts stay as they were");
        return;
    }
    const auto doc = eng::XmlDocument::parse(*text);
    if (!doc.ok()) {
        eng::Log::error("LanguageManager: " + file + " is not well-formed XML (" + doc.error() +
                        "); the texts stay as they were");
        return;
    }
    const auto elements = doc.root().children();
    const bool arabic = chosenLanguage == "_ar";
    // Places without a field are counted too, so a file of 17 elements fills every field and still
    // ends with the log line at place 17.
    for (int i = 0; i < kTextCount; ++i) {
        if (i >= static_cast<int>(elements.size())) {
            eng::Log::error("Error XML parssing.... (" + file + " has " + std::to_string(elements.size()) + " of " +
                            std::to_string(kTextCount) + " texts; the rest stay as they were)");
            return;
        }
        // Only the texts read now are shaped: one shaped before would be turned back.
        if (std::string* field = textAt(i))
            *field = arabic ? eng::shapeRightToLeft(elements[static_cast<size_t>(i)].text())
                            : elements[static_cast<size_t>(i)].text();
    }
}

// Creates a font's material on first use and returns the same one afterwards, so labels with the
// same font share it and a change to it shows on all of them. Clearing the map in reset does not
// take the material from labels that still hold it.
eng::MaterialPtr LanguageManager::fontMaterial(const std::string& font) {
    auto it = fontMaterials_.find(font);
    if (it != fontMaterials_.end()) return it->second;
    auto material = std::make_shared<eng::Material>(font + " Material", "Text");
    material->renderQueue = 3000;   // drawn with the blended interface, over its panel
    return fontMaterials_.emplace(font, std::move(material)).first->second;
}
