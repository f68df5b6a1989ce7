/*
 * Reads a material from JSON text: the text is parsed, a Material is made with its shader, and
 * then each key that is present overrides a default. Only text that is not a JSON object fails the
 * whole read. A value of the wrong kind is reported through JsonFields, whereas a texture that
 * cannot be loaded goes to the caller's warnings.
 */
#include "engine/resources/material_file.hpp"
#include "engine/core/json_parse.hpp"

#include "engine/core/json_read.hpp"

namespace eng {
namespace {

// The property is left untouched when the loader returns nullptr.
void setTexture(Material& m, const std::string& property, const std::string& path, const TextureLoader& load,
                std::vector<std::string>& warnings) {
    if (TexturePtr t = load(path)) m.setTexture(property, std::move(t));
    else warnings.push_back("texture " + property + " \"" + path + "\" not loaded");
}

// "colors" / "textures": property name -> value; a bad entry is logged and skipped.
void readMaps(const JsonFields& f, Material& m, const TextureLoader& load, std::vector<std::string>& warnings) {
    if (f.has("colors")) {
        const JsonFields colors(f.at("colors"), f.where() + ": \"colors\"");
        if (!colors.json().is_object()) f.fault("colors", "is not an object");
        else
            for (auto& [prop, value] : colors.json().items())
                if (Color c; colors.read(prop, c)) m.setColor(prop, c);
    }
    if (f.has("textures")) {
        const JsonFields textures(f.at("textures"), f.where() + ": \"textures\"");
        if (!textures.json().is_object()) f.fault("textures", "is not an object");
        else
            for (auto& [prop, value] : textures.json().items())
                if (std::string path; textures.read(prop, path)) setTexture(m, prop, path, load, warnings);
    }
}

}  // namespace

MaterialPtr readMaterialFile(std::string_view text, std::string name, std::string_view file,
                             const TextureLoader& loadTexture, std::string& why, std::vector<std::string>& warnings) {
    std::string fault;
    const std::optional<Json> parsed = parseJson(text, fault);
    // Only a fault that begins with "nested" keeps its own text, so the caller can tell too deep a
    // document from one that is not JSON.
    if (!parsed) return why = fault.rfind("nested", 0) == 0 ? "JSON " + fault : "not JSON", nullptr;
    const Json& doc = *parsed;
    if (!doc.is_object()) return why = "not a JSON object", nullptr;
    const JsonFields f(doc, std::string(file) + ": material " + name);
    // The shader is fixed at construction, so it is read before the other keys.
    auto m = std::make_shared<Material>(name, f.get("shader", std::string("Lit")));
    if (Color c; f.read("color", c)) m->setColor(c);
    f.read("textureScale", m->mainTextureScale);
    f.read("textureOffset", m->mainTextureOffset);
    f.read("renderQueue", m->renderQueue);
    if (std::string path; f.read("mainTexture", path)) setTexture(*m, "_MainTex", path, loadTexture, warnings);
    // Runs after the short keys, so a "_MainTex" entry under "textures" is applied after
    // "mainTexture".
    readMaps(f, *m, loadTexture, warnings);
    return m;
}

}  // namespace eng
