#pragma once
// Body-part hiding (a static class): the model's body is split into 45 mesh
// parts; each worn garment covers some of them (the model-parts file says
// which). A part keeps a count of the worn models covering it and is shown
// exactly while the count is 0. Disable(model) adds a cover to each part the
// model lists, Enable(model) takes one away; both refresh all 45 parts.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/catalog/part_girl.hpp"

namespace eng {
class Scene;
}

class HidePartOfGirl : public eng::ComponentOf<HidePartOfGirl> {
public:
    static constexpr const char* kTypeName = "HidePartOfGirl";
    static constexpr const char* kModelsFile = "XML/Models.xml";

    static std::map<std::string, std::vector<std::string>, std::less<>> dicModelsPart;
    static eng::GameObject* bodyGirl;
    static std::string imeObjektaDevojke;
    static const std::array<const char*, 45> arrPartsName;
    static std::optional<std::map<std::string, PartGirl, std::less<>>> dicPartsGirl;

    // Reads the model-parts file into dicModelsPart. False when the file is
    // malformed: the models read before the fault are kept and one log line
    // names the file, the element and the fault.
    static bool XmlModelsPart(std::string_view result, std::string_view fileName = kModelsFile);
    static void Disable(const std::string& name);
    static void Enable(const std::string& name);
    // The parts `model` covers, or none when the file does not name it.
    static const std::vector<std::string>* getListOfModelsPart(std::string_view model);

    // Adds `active` (+1 cover, -1 uncover) to each part `name` lists, then
    // refreshes; a model the file does not name only logs.
    static void setActivePartForModel(const std::string& name, int active);
    // The record of a body part (the part map is built on the first call),
    // or none for a name that is not one of the body's parts.
    static PartGirl* getPartGirl(std::string_view name);
    // Shows exactly the parts whose count is 0.
    static void checkAtiveSet();

    // The scene the body object is looked up in.
    static void bind(eng::Scene* scene) { scene_ = scene; }
    static void reset();

private:
    static void findBody();
    static void buildParts();
    static eng::Scene* scene_;
};
