/*
 * Hides and shows parts of a body object by counting how many models cover each one.
 * XmlModelsPart() fills the table from model to part names; Disable() and Enable() look a model up
 * there, change the counts of its parts and refresh visibility. The part records are built on
 * first need from the children of the body object, which is searched for in the bound scene. All
 * state is static, so a new scene needs reset() first and bind() after it, because reset() also
 * clears the scene.
 */
#include "game/catalog/hide_part_of_girl.hpp"

#include "engine/core/log.hpp"
#include "engine/core/xml.hpp"
#include "engine/scene/scene.hpp"

// std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::vector<std::string>, std::less<>> HidePartOfGirl::dicModelsPart;
eng::GameObject* HidePartOfGirl::bodyGirl = nullptr;
std::string HidePartOfGirl::imeObjektaDevojke = "Devojka_Telo_Smooth_Renamed";
// Unset means not built yet; an empty map means it was built but no part was found.
std::optional<std::map<std::string, PartGirl, std::less<>>> HidePartOfGirl::dicPartsGirl;
eng::Scene* HidePartOfGirl::scene_ = nullptr;

// Each name must equal that of a child of the body object. The size is fixed, so a shorter list
// would still compile and end in null pointers.
const std::array<const char*, 45> HidePartOfGirl::arrPartsName = {
    "Glava",              "Lakat_Levo",            "Noga_Stopalo_Levo",      "Podlaktica_Levo_C",
    "Podlaktica_Levo_B",  "Podlaktica_Levo_A",     "Saka_Levo",              "Noga_Koleno_Levo",
    "Noga_List_Levo",     "Noga_Clanak_Levo",      "Rame_Vrat_Levo",         "Rame_Grudi_Levo",
    "Rame_Levo",          "Noga_Prepone_Levo",     "Noga_Butina_Levo_Gore",  "Noga_Butina_Levo_Dole",
    "Nadlaktica_Levo_B",  "Nadlaktica_Levo_A",     "Lakat_Desno",            "Noga_Stopalo_Desno",
    "Podlaktica_Desno_C", "Podlaktica_Desno_B",    "Podlaktica_Desno_A",     "Saka_Desno",
    "Noga_Koleno_Desno",  "Noga_List_Desno",       "Noga_Clanak_Desno",      "Rame_Vrat_Desno",
    "Rame_Grudi_Desno",   "Rame_Desno",            "Noga_Prepone_Desno",     "Noga_Butina_Desno_Gore",
    "Noga_Butina_Desno_Dole", "Nadlaktica_Desno_B", "Nadlaktica_Desno_A",    "Kukovi_Guza",
    "Stomak_Ledja_Dole",  "Stomak_Ledja_Gore",     "Grudi_Ledja_Dole",       "Grudi_Ledja_Vrat",
    "Ledja",              "Grudi_Gore",            "Grudi_Ledja_Gore",       "Pazuh_Levo",
    "Pazuh_Desno",
};

void HidePartOfGirl::reset() {
    dicModelsPart.clear();
    bodyGirl = nullptr;
    imeObjektaDevojke = "Devojka_Telo_Smooth_Renamed";
    // Unset rather than emptied: an empty map would count as built, and the parts of the next
    // scene would not be looked up.
    dicPartsGirl.reset();
    scene_ = nullptr;
}

// Adds to the table without clearing it, and stops at the first fault.
bool HidePartOfGirl::XmlModelsPart(std::string_view result, std::string_view fileName) {
    auto doc = eng::XmlDocument::parse(result);
    if (!doc.ok()) {
        eng::Log::error(std::string(fileName) + ": not readable as XML (" + doc.error() + "); model parts not loaded");
        return false;
    }
    for (const auto& model : doc.root().children("model")) {
        const std::string where = std::string(fileName) + ": model at line " + std::to_string(model.line());
        auto name = model.attribute("name");
        if (!name) {
            eng::Log::error(where + ": attribute \"name\" is missing; model parts load stopped there");
            return false;
        }
        // The table also holds models from earlier calls, so reading the same file again without
        // reset() ends here.
        if (dicModelsPart.count(*name)) {
            eng::Log::error(where + ": model \"" + *name + "\" is listed twice; model parts load stopped there");
            return false;
        }
        std::vector<std::string> parts;
        for (const auto& part : model.children("partToHide")) {
            auto partName = part.attribute("name");
            if (!partName) {
                eng::Log::error(std::string(fileName) + ": partToHide at line " + std::to_string(part.line()) +
                                " of model \"" + *name + "\": attribute \"name\" is missing; model parts load stopped there");
                return false;
            }
            parts.push_back(*partName);
        }
        // Stored only once all its parts are read, so a fault inside a model leaves no half-filled
        // entry.
        dicModelsPart.emplace(*name, std::move(parts));
    }
    return true;
}

// The pointer leads into the map and stays valid until the table is cleared.
const std::vector<std::string>* HidePartOfGirl::getListOfModelsPart(std::string_view model) {
    auto it = dicModelsPart.find(model);
    return it == dicModelsPart.end() ? nullptr : &it->second;
}

void HidePartOfGirl::Disable(const std::string& name) { setActivePartForModel(name, 1); }
void HidePartOfGirl::Enable(const std::string& name) { setActivePartForModel(name, -1); }

// Two worn models that cover the same part bring its count to 2; taking one off leaves 1 and the
// part stays hidden, taking off the second gives 0 and it shows. A part listed twice in one model
// counts twice both ways. An unknown model returns before the refresh.
void HidePartOfGirl::setActivePartForModel(const std::string& name, int active) {
    const auto* parts = getListOfModelsPart(name);
    if (!parts) {
        eng::Log::info("Ne postoji model sa ovim imenom " + name);
        return;
    }
    for (const auto& partName : *parts) {
        findBody();
        // A name that is not one of the body's parts has no count to change.
        if (PartGirl* part = getPartGirl(partName)) part->numOfHide += active;
    }
    checkAtiveSet();
}

// Keeps the first body found. Scene-wide find sees active objects only, so the body must be active
// when it is first needed.
void HidePartOfGirl::findBody() {
    if (!bodyGirl && scene_) bodyGirl = scene_->find(imeObjektaDevojke);
}

void HidePartOfGirl::buildParts() {
    // Created before the search, so callers can use the map even without a body. It also means the
    // search and its error happen once; a body that appears later is picked up only after reset().
    dicPartsGirl.emplace();
    findBody();
    if (!bodyGirl) {
        eng::Log::error("HidePartOfGirl: no body object \"" + imeObjektaDevojke + "\" in the scene; no part can hide");
        return;
    }
    for (const char* partName : arrPartsName) {
        // Every part is a direct child of the body.
        eng::GameObject* child = bodyGirl->find(partName);
        if (!child) {
            eng::Log::info(std::string("Ne postoji tempChild ------ ") + partName);
            // A missing child gets no record, so getPartGirl() answers null for it and the refresh
            // passes over it.
            continue;
        }
        dicPartsGirl->emplace(partName, PartGirl{child, partName, 0});
    }
}

PartGirl* HidePartOfGirl::getPartGirl(std::string_view name) {
    if (!dicPartsGirl) buildParts();
    auto it = dicPartsGirl->find(name);
    return it == dicPartsGirl->end() ? nullptr : &it->second;
}

void HidePartOfGirl::checkAtiveSet() {
    // Visibility may be refreshed before any part was asked for: build the map
    // then, so every part starts shown.
    if (!dicPartsGirl) buildParts();
    for (const char* partName : arrPartsName) {
        auto it = dicPartsGirl->find(partName);
        if (it == dicPartsGirl->end() || !it->second.gameObject) continue;
        // Anything but 0 hides the part, a negative count too, so each Enable() needs an earlier
        // Disable() of the same model.
        it->second.gameObject->setActive(it->second.numOfHide == 0);
    }
}
