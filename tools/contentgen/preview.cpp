/*
 * Renders each outfit from four angles with the software rasteriser and saves the pictures as PNG
 * files. For every view the pedestal, the body parts and then the garments go into one Raster,
 * whose depth buffer sorts out what covers what. Meshes arrive already in the figure's
 * proportions; only bags need a transform, which places them at their holder.
 */
#include "tools/contentgen/preview.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/raster.hpp"

namespace cg {

namespace {

// Names ending in 09, 10 or 11 hang from the shoulder, all others from the hand. The size test
// comes first so that size() - 2 cannot wrap around.
glm::mat4 bagTransform(const nlohmann::json& params, const FigureWarp& warp, const std::string& model) {
    const bool shoulder = model.size() >= 2 && (model.substr(model.size() - 2) == "09" || model.substr(model.size() - 2) == "10" ||
                                                model.substr(model.size() - 2) == "11");
    const auto& p = params["holders"][shoulder ? "HolderTorbicaRame" : "HolderTorbicaRuka"]["position"];
    const vec3 at = warp.point(vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()));
    // The scale acts on the mesh before the translation, so the bag shrinks about its own origin
    // and the holder position is not scaled.
    return glm::scale(glm::translate(glm::mat4(1), at), vec3(0.38f));
}

}  // namespace

bool writePreviews(const std::filesystem::path& dir, const std::vector<PreviewOutfit>& outfits, const ModelSet& models,
                   const TextureBank& tex, const nlohmann::json& params) {
    std::error_code ec;
    // The error code is not examined here; if the folder cannot be used, writePng fails below and
    // the function returns false.
    std::filesystem::create_directories(dir, ec);
    const vec4 skin(0.96f, 0.80f, 0.69f, 1);
    for (const auto& o : outfits) {
        for (int view = 0; view < 4; ++view) {
            // The four views are turned by -0.3, 0.5, 1.3 and 2.1 radians.
            const float yaw = view * 0.8f - 0.3f;
            // A half height of 0.96 around y = 0.86 frames roughly -0.1 to 1.82, leaving room for
            // the pedestal below the feet.
            Raster r(600, 1000, vec3(0, 0.86f, 0), 0.96f, yaw, 0.05f);
            Image bg(600, 1000, vec4(0.9f, 0.86f, 0.9f, 1));
            r.clear(bg);
            r.draw(models.pedestal, glm::mat4(1), [](int slot, vec2) { return slot ? vec4(0.86f, 0.72f, 0.42f, 1) : vec4(0.95f, 0.93f, 0.96f, 1); });
            for (const auto& [name, mesh] : models.bodyParts) {
                r.draw(mesh, glm::mat4(1), [&](int slot, vec2 uv) {
                    if (name != "Glava") return skin;
                    switch (slot) {
                    case 0: return skin * tex.face.sample(uv);
                    case 1: case 2: case 3: return headDetailColour(slot);
                    default: return tex.cosmetics.count("Oci_Smedje") ? tex.cosmetics.at("Oci_Smedje").sample(uv) : vec4(0.3f, 0.2f, 0.1f, 1);
                    }
                });
            }
            const Image* fab = tex.fabrics.count(o.fabric) ? &tex.fabrics.at(o.fabric) : nullptr;
            for (const auto& [model, colour] : o.garments) {
                auto it = models.garments.find(model);
                // An outfit may name a model that was not built; it is left out and the rest is
                // still drawn.
                if (it == models.garments.end()) continue;
                const GarmentGeometry& g = it->second;
                const glm::mat4 m = g.onRoot ? bagTransform(params, models.warp, model) : glm::mat4(1);
                const bool hair = model.rfind("0_", 0) == 0;
                // Models starting with "0_" take the hair texture when there is one, otherwise the
                // outfit's fabric.
                const Image* f = hair && tex.fabrics.count("hair") ? &tex.fabrics.at("hair") : fab;
                // Slot 1 keeps the garment's own detail colour. Other slots multiply the outfit
                // colour by the fabric, or by white if the fabric is unknown.
                auto albedo = [&](int slot, vec2 uv) { return slot == 1 ? g.detailColour : (f ? f->sample(uv * 3.f) : vec4(1)) * vec4(colour, 1); };
                if (g.pair) {
                    r.draw(g.left, m, albedo, g.gloss);
                    r.draw(g.right, m, albedo, g.gloss);
                } else {
                    r.draw(g.main, m, albedo, g.gloss);
                }
            }
            if (!writePng(r.image().downsample(2), (dir / (o.name + "_" + std::to_string(view) + ".png")).string())) return false;
        }
    }
    return true;
}

}  // namespace cg
