#include "engine/resources/material_file.hpp"

#include "engine/core/json.hpp"

namespace eng {
namespace {

bool readColor(const Json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
    }
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

bool readVec2(const Json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = Vec2(j[0].get<float>(), j[1].get<float>());
    return true;
}

void setTexture(Material& m, const std::string& property, const Json& path, const TextureLoader& load,
                std::vector<std::string>& warnings) {
    TexturePtr t = path.is_string() ? load(path.get<std::string>()) : nullptr;
    if (t) m.setTexture(property, std::move(t));
    else warnings.push_back("texture " + property + " " + path.dump() + " not loaded");
}

bool readMaps(const Json& doc, Material& m, const TextureLoader& load, std::string& why, std::vector<std::string>& warnings) {
    if (auto it = doc.find("colors"); it != doc.end()) {
        if (!it->is_object()) return why = "\"colors\" is not an object", false;
        for (auto& [prop, value] : it->items()) {
            Color c;
            if (!readColor(value, c)) return why = "colour " + prop + " is not [r,g,b(,a)]", false;
            m.setColor(prop, c);
        }
    }
    if (auto it = doc.find("textures"); it != doc.end()) {
        if (!it->is_object()) return why = "\"textures\" is not an object", false;
        for (auto& [prop, value] : it->items()) setTexture(m, prop, value, load, warnings);
    }
    return true;
}

}  // namespace

MaterialPtr readMaterialFile(std::string_view text, std::string name, const TextureLoader& loadTexture,
                             std::string& why, std::vector<std::string>& warnings) {
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return why = "not a JSON object", nullptr;
    if (doc.contains("shader") && !doc["shader"].is_string()) return why = "\"shader\" is not a text", nullptr;
    auto m = std::make_shared<Material>(std::move(name), doc.value("shader", std::string("Lit")));
    Color c;
    if (doc.contains("color") && !readColor(doc["color"], c)) return why = "\"color\" is not [r,g,b(,a)]", nullptr;
    if (doc.contains("color")) m->setColor(c);
    if (doc.contains("textureScale") && !readVec2(doc["textureScale"], m->mainTextureScale))
        return why = "\"textureScale\" is not [x,y]", nullptr;
    if (doc.contains("textureOffset") && !readVec2(doc["textureOffset"], m->mainTextureOffset))
        return why = "\"textureOffset\" is not [x,y]", nullptr;
    if (doc.contains("renderQueue")) {
        if (!doc["renderQueue"].is_number_integer()) return why = "\"renderQueue\" is not a whole number", nullptr;
        m->renderQueue = doc["renderQueue"].get<int>();
    }
    if (doc.contains("mainTexture")) setTexture(*m, "_MainTex", doc["mainTexture"], loadTexture, warnings);
    if (!readMaps(doc, *m, loadTexture, why, warnings)) return nullptr;
    return m;
}

}  // namespace eng
