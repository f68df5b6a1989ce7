#include "tools/contentgen/thumbnails.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <pugixml.hpp>

#include "tools/contentgen/raster.hpp"

namespace cg {

namespace {

constexpr vec4 kSkin{0.96f, 0.80f, 0.69f, 1};

Image backdrop(int size, int layer) {
    static const vec3 tones[] = {{0.99f, 0.93f, 0.95f}, {0.93f, 0.95f, 0.99f}, {0.95f, 0.93f, 0.99f}};
    const vec3 a = tones[layer % 3], b = a * 0.86f;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.42f;
            img.at(x, y) = vec4(glm::mix(a, b, std::min(1.f, std::sqrt(dx * dx + dy * dy) * 1.5f)), 1);
        }
    return img;
}

vec4 headColour(int slot, vec2 uv, const vec4& skin, const Image* face, const Image* decal, const Image* eye) {
    switch (slot) {
    case 0: {
        vec4 c = skin * (face ? face->sample(uv) : vec4(1));
        if (decal) {
            const vec4 d = decal->sample(uv);
            c = vec4(glm::mix(vec3(c), vec3(d), d.a), 1);
        }
        return c;
    }
    case 1: return {0.28f, 0.18f, 0.12f, 1};
    case 2: return {0.05f, 0.04f, 0.05f, 1};
    case 3: return {0.5f, 0.22f, 0.25f, 1};
    default: return eye ? eye->sample(uv) : vec4(0.35f, 0.25f, 0.15f, 1);
    }
}

void frame(const Mesh& m, vec3& centre, float& half, float margin = 1.18f) {
    vec3 lo, hi;
    m.bounds(lo, hi);
    centre = 0.5f * (lo + hi);
    half = 0.5f * std::max({hi.y - lo.y, hi.x - lo.x, (hi.z - lo.z) * 0.8f}) * margin;
}

// The tile prints the price over the bottom quarter of its picture: widen
// the view and move the subject up so it sits clear of that band.
void leaveRoomForPrice(vec3& centre, float& half) {
    centre.y -= 0.25f * half;
    half *= 1.15f;
}

void drawBodyContext(Raster& r, const Body& body, const ModelSet& models, const TextureBank& tex,
                     const std::vector<std::string>& parts) {
    (void)body;
    for (const auto& p : parts) {
        const Image* face = p == "Glava" ? &tex.face : nullptr;
        r.draw(models.bodyParts.at(p), glm::mat4(1), [&](int slot, vec2 uv) {
            return p == "Glava" ? headColour(slot, uv, kSkin, face, nullptr, nullptr) : kSkin;
        });
    }
}

Image cosmeticThumb(const CatalogItem& item, const Body& body, const ModelSet& models, const TextureBank& tex, int size) {
    const Mesh& head = models.bodyParts.at("Glava");
    vec3 centre(0, 1.615f, 0);
    float half = 0.085f;
    vec4 skin = kSkin;
    const Image* decal = nullptr;
    const Image* eye = nullptr;
    auto it = tex.cosmetics.find(item.texture);
    if (item.layer == 9 && it != tex.cosmetics.end()) decal = &it->second;
    if (item.layer == 10) {
        if (it != tex.cosmetics.end()) eye = &it->second;
        centre = vec3(0, 1.655f, 0);
        half = 0.034f;
    }
    if (item.layer == 11) {
        skin = vec4(item.color, 1);
        centre = vec3(0, 1.55f, 0);
        half = 0.16f;
    }
    // The face's close-up keeps its top edge and gains room below the chin.
    centre.y -= 0.25f * half;
    half *= 1.25f;
    Raster r(size, size, centre, half, item.layer == 10 ? 0.f : 0.25f);
    r.clear(backdrop(size, item.layer));
    if (item.layer == 11) {
        for (const char* p : {"Grudi_Gore", "Grudi_Ledja_Gore", "Rame_Grudi_Levo", "Rame_Grudi_Desno", "Rame_Vrat_Levo",
                              "Rame_Vrat_Desno", "Rame_Levo", "Rame_Desno", "Grudi_Ledja_Vrat", "Pazuh_Levo", "Pazuh_Desno"})
            r.draw(models.bodyParts.at(p), glm::mat4(1), [&](int, vec2) { return skin; });
    }
    r.draw(head, glm::mat4(1), [&](int slot, vec2 uv) { return headColour(slot, uv, skin, &tex.face, decal, eye); }, 0.25f);
    (void)body;
    return r.image();
}

}  // namespace

std::string thumbnailResource(const std::string& t) { return t.size() > 4 ? t.substr(0, t.size() - 4) : t; }

bool readCatalog(const std::string& path, std::vector<CatalogItem>& items, std::string& error) {
    pugi::xml_document doc;
    const auto res = doc.load_file(path.c_str());
    if (!res) {
        error = path + ": " + res.description();
        return false;
    }
    for (auto cat : doc.document_element().children("category"))
        for (auto it : cat.children("item")) {
            CatalogItem c;
            c.thumbnail = it.attribute("thumbnail").as_string();
            c.model = it.attribute("model").as_string();
            c.texture = it.attribute("texture").as_string();
            c.layer = it.attribute("layerIndex").as_int();
            c.color = vec3(it.attribute("red").as_float(1), it.attribute("green").as_float(1), it.attribute("blue").as_float(1));
            c.tiling = std::max(1, it.attribute("scaleTiling").as_int(1));
            if (c.thumbnail.size() <= 4) {
                error = path + ": an item of category \"" + std::string(cat.attribute("name").as_string()) + "\" has no thumbnail";
                return false;
            }
            items.push_back(c);
        }
    return true;
}

Image renderThumbnail(const CatalogItem& item, const Body& body, const ModelSet& models, const TextureBank& tex, int size) {
    const int big = size * 2;
    if (item.layer >= 9) return cosmeticThumb(item, body, models, tex, big).downsample(2);
    auto g = models.garments.find(item.model);
    if (g == models.garments.end()) {
        Image img = backdrop(big, item.layer);
        for (int y = big / 4; y < big * 3 / 4; ++y)
            for (int x = big / 4; x < big * 3 / 4; ++x) img.at(x, y) = vec4(item.color, 1);
        return img.downsample(2);
    }
    const GarmentGeometry& geo = g->second;
    Mesh m = geo.pair ? geo.left : geo.main;
    if (geo.pair) m.append(geo.right);
    vec3 centre;
    float half;
    frame(m, centre, half);
    float yaw = 0.35f;
    std::vector<std::string> context;
    float pitch = item.layer == 5 ? 0.35f : 0.f;
    const bool earrings = item.layer == 7 && geo.pair;
    if (item.layer == 0 || item.layer == 8 || earrings) context = {"Glava"};
    if (earrings) { centre = body.earLobe(-1) + vec3(0, 0.01f, 0.02f); half = 0.055f; yaw = -0.95f; }
    if (item.layer == 6) {   // a belt seen a little from above, round her waist
        context = {"Stomak_Ledja_Gore", "Stomak_Ledja_Dole", "Kukovi_Guza"};
        pitch = 0.3f;
        half *= 1.1f;
    }
    if (item.layer == 4) yaw = -kPi / 2 + 0.25f;
    if (item.layer == 8) half = std::max(half, 0.12f);
    if (item.layer == 0) {   // the head and the first half metre of hair
        vec3 lo, hi;
        m.bounds(lo, hi);
        const float bottom = std::max(lo.y, 1.22f), top = hi.y + 0.01f;
        centre = vec3(0, 0.5f * (bottom + top), 0);
        half = std::max(0.5f * (top - bottom) * 1.08f, 0.13f);
        yaw = 0.35f;
    }
    if (item.layer == 7 && !earrings) { context = {"Glava", "Grudi_Ledja_Vrat", "Grudi_Gore", "Rame_Grudi_Levo", "Rame_Grudi_Desno", "Rame_Vrat_Levo", "Rame_Vrat_Desno", "Grudi_Ledja_Gore"}; }
    if (item.layer == 5) yaw = 0.75f;
    leaveRoomForPrice(centre, half);
    Raster r(big, big, centre, half, yaw, pitch);
    r.clear(backdrop(big, item.layer));
    drawBodyContext(r, body, models, tex, context);
    auto fab = tex.fabrics.find(item.texture);
    const Image* f = fab == tex.fabrics.end() ? nullptr : &fab->second;
    const vec4 col(item.color, 1);
    const float tiling = float(item.tiling);
    r.draw(m, glm::mat4(1), [&](int slot, vec2 uv) {
        if (slot == 1) return geo.detailColour;
        return f ? f->sample(uv * tiling) * col : col;
    }, geo.gloss);
    return r.image().downsample(2);
}

}  // namespace cg
