#include "tools/contentgen/thumbnails.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <pugixml.hpp>

#include "tools/contentgen/raster.hpp"

namespace cg {

Image thumbnailBackdrop(int size, int layer) {
    static const vec3 tones[] = {{0.99f, 0.93f, 0.95f}, {0.93f, 0.95f, 0.99f}, {0.95f, 0.93f, 0.99f}};
    const vec3 a = tones[layer % 3], b = a * 0.86f;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            img.at(x, y) = vec4(glm::mix(a, b, std::min(1.f, std::sqrt(dx * dx + dy * dy) * 1.5f)), 1);
        }
    return img;
}

namespace {

constexpr vec4 kSkin{0.96f, 0.80f, 0.69f, 1};

// What she wears in the pictures of things worn on her: her default long
// hair (a bun where earrings must show), a light tank top that leaves the
// neckline free, and trousers for belts.
const char* const kHair = "0_GEO_Kosa01";
const char* const kHairClearOfTheEars = "0_GEO_Kosa04";
const char* const kTop = "1_GEO_Odeca_Majica05";
const char* const kTrousers = "1_GEO_Odeca_Pantalone01";
constexpr vec3 kHairColour{0.28f, 0.17f, 0.1f};
constexpr vec3 kTopColour{0.96f, 0.95f, 0.93f};
constexpr vec3 kTrousersColour{0.2f, 0.25f, 0.45f};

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
    case 1: case 2: case 3: return headDetailColour(slot);
    default: return eye ? eye->sample(uv) : vec4(0.35f, 0.25f, 0.15f, 1);
    }
}

// A garment's meshes (both halves of a pair) as one.
Mesh garmentMesh(const GarmentGeometry& g) {
    Mesh m = g.pair ? g.left : g.main;
    if (g.pair) m.append(g.right);
    return m;
}

// The item's own look: its fabric tiled and tinted, details in their colour.
struct Look {
    vec3 colour{1};
    const Image* fabric = nullptr;
    float tiling = 1;
};

void drawGarment(Raster& r, const GarmentGeometry& g, const Look& look) {
    const Mesh m = garmentMesh(g);
    r.draw(m, glm::mat4(1), [&](int slot, vec2 uv) {
        if (slot == 1) return g.detailColour;
        const vec4 col(look.colour, 1);
        return look.fabric ? look.fabric->sample(uv * look.tiling) * col : col;
    }, g.gloss);
}

// Her whole body with her face (skin tone, make-up decal, eye colour), and
// the context garments that are not the item itself.
struct Her {
    vec4 skin = kSkin;
    const Image* decal = nullptr;
    const Image* eye = nullptr;
    std::string hair = kHair;   // "" for none (a hair item brings its own)
    bool trousers = false;
};

void drawHer(Raster& r, const ModelSet& models, const TextureBank& tex, const Her& her) {
    for (const auto& [name, mesh] : models.bodyParts) {
        if (name == "Glava") {
            r.draw(mesh, glm::mat4(1), [&](int slot, vec2 uv) { return headColour(slot, uv, her.skin, &tex.face, her.decal, her.eye); }, 0.25f);
        } else {
            r.draw(mesh, glm::mat4(1), [&](int, vec2) { return her.skin; });
        }
    }
    auto wear = [&](const std::string& model, vec3 colour, const char* fabric) {
        auto g = models.garments.find(model);
        if (g == models.garments.end()) return;
        auto f = tex.fabrics.find(fabric);
        drawGarment(r, g->second, Look{colour, f == tex.fabrics.end() ? nullptr : &f->second, 3});
    };
    if (!her.hair.empty()) wear(her.hair, kHairColour, "hair");
    wear(kTop, kTopColour, "plain");
    if (her.trousers) wear(kTrousers, kTrousersColour, "plain");
}

// A view: the world point at the picture's centre, half its height, turn.
struct View {
    vec3 centre;
    float half;
    float yaw = 0.35f;
    float pitch = 0;
};

// The box `lo`..`hi` centred in the square picture with a margin, as the
// raster sees it turned by yaw and tilted by pitch.
View around(vec3 lo, vec3 hi, float yaw, float margin = 1.16f, float pitch = 0) {
    glm::mat4 turn(1);
    turn = glm::rotate(turn, pitch, vec3(1, 0, 0));
    turn = glm::rotate(turn, -yaw, vec3(0, 1, 0));
    vec3 a(1e30f), b(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const vec3 q = vec3(turn * vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1));
        a = glm::min(a, q);
        b = glm::max(b, q);
    }
    const vec3 centre = vec3(glm::inverse(turn) * vec4(0.5f * (a + b), 1));
    return {centre, 0.5f * std::max(b.y - a.y, b.x - a.x) * margin, yaw, pitch};
}

Image render(const View& v, int size, int layer, const std::function<void(Raster&)>& draw) {
    Raster r(size, size, v.centre, v.half, v.yaw, v.pitch);
    r.clear(thumbnailBackdrop(size, layer));
    draw(r);
    return r.image();
}

// Make-up, eyes and skin: her own face and body in the item's colours.
Image cosmeticThumb(const CatalogItem& item, const Body& body, const ModelSet& models, const TextureBank& tex, int size) {
    Her her;
    auto it = tex.cosmetics.find(item.texture);
    const Image* picture = it == tex.cosmetics.end() ? nullptr : &it->second;
    const vec3 head = models.warp.point(body.headCentre());
    View v{head + vec3(0, -0.015f, 0), 0.11f, 0.25f};   // make-up: her face, close
    if (item.layer == 9) her.decal = picture;
    if (item.layer == 10) {   // the eyes, close
        her.eye = picture;
        v = {models.warp.point(0.5f * (body.eyeCentre(-1) + body.eyeCentre(1))), 0.045f, 0};
    }
    if (item.layer == 11) {   // head and shoulders in the skin tone
        her.skin = vec4(item.color, 1);
        v = {head + vec3(0, -0.14f, 0), 0.24f, 0.3f};
    }
    return render(v, size, item.layer, [&](Raster& r) { drawHer(r, models, tex, her); });
}

// The bounds of the part of `m` within `depth` of its front (largest z).
void frontOf(const Mesh& m, float depth, vec3& lo, vec3& hi) {
    float front = -1e30f;
    for (const vec3& p : m.pos) front = std::max(front, p.z);
    lo = vec3(1e30f);
    hi = vec3(-1e30f);
    for (const vec3& p : m.pos)
        if (p.z > front - depth) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
}

bool isHat(const std::string& model) { return model.rfind("8_GEO_Sesir", 0) == 0; }

// Things worn on her (hair, hats, glasses, earrings, necklaces, belts):
// shown on her, dressed in the context outfit, framed on the item.
Image wornThumb(const CatalogItem& item, const Body& body, const ModelSet& models, const TextureBank& tex,
                const GarmentGeometry& geo, const Look& look, int size) {
    vec3 lo, hi;
    garmentMesh(geo).bounds(lo, hi);
    const vec3 head = models.warp.point(body.headCentre());
    const vec3 headLo = head - vec3(0.11f, 0.15f, 0.12f), headHi = head + vec3(0.11f, 0.14f, 0.12f);
    Her her;
    View v;
    switch (item.layer) {
    case 0:   // the hair style down to her shoulders, her body hiding what falls behind it
        her.hair.clear();
        v = around(glm::min(lo, headLo) * vec3(1, 0, 1) + vec3(0, std::max(lo.y, models.warp.height(1.30f)), 0), glm::max(hi, headHi), 0.45f);
        break;
    case 7:
        if (geo.pair) {   // earrings: her head three-quarter on, the ear the earring hangs from in front
            her.hair = kHairClearOfTheEars;
            v = {0.5f * (head + models.warp.point(body.earLobe(-1))) + vec3(0, -0.02f, 0), 0.14f, -0.75f};
        } else {   // necklaces: her neckline and shoulders
            v = around(lo, hi, 0.2f, 1.35f);
            v.half = std::max(v.half, 0.16f);
        }
        break;
    case 6:   // belts round her waist, a little from above
        her.trousers = true;
        v = around(lo, hi, 0.35f, 1.3f, 0.3f);
        break;
    default:
        if (isHat(item.model)) {   // hats: her head with the hat on it
            v = around(glm::min(lo, headLo), glm::max(hi, headHi), 0.35f, 1.08f);
        } else {   // glasses: nearly face on, the frames (not the arms) filling the picture
            frontOf(garmentMesh(geo), 0.02f, lo, hi);
            v = around(lo, hi, 0.06f, 1.2f);
        }
        break;
    }
    return render(v, size, item.layer, [&](Raster& r) {
        drawHer(r, models, tex, her);
        drawGarment(r, geo, look);
    });
}

// Clothes, bags and shoes: the item alone, centred.
Image itemThumb(const CatalogItem& item, const GarmentGeometry& geo, const Look& look, int size) {
    vec3 lo, hi;
    garmentMesh(geo).bounds(lo, hi);
    // A bag is seen on its broad face: hand bags face forward as she holds
    // them, shoulder bags hang edge-on against her side.
    const bool bagSideOn = item.layer == 4 && hi.z - lo.z > hi.x - lo.x;
    const float yaw = bagSideOn ? -kPi / 2 + 0.25f : item.layer == 5 ? -1.05f : 0.35f;
    const View v = around(lo, hi, yaw, 1.18f, item.layer == 5 ? 0.35f : 0.f);
    return render(v, size, item.layer, [&](Raster& r) { drawGarment(r, geo, look); });
}

bool wornOnHer(int layer) { return layer == 0 || layer == 6 || layer == 7 || layer == 8; }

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
        Image img = thumbnailBackdrop(big, item.layer);
        for (int y = big / 4; y < big * 3 / 4; ++y)
            for (int x = big / 4; x < big * 3 / 4; ++x) img.at(x, y) = vec4(item.color, 1);
        return img.downsample(2);
    }
    auto fab = tex.fabrics.find(item.texture);
    const Look look{item.color, fab == tex.fabrics.end() ? nullptr : &fab->second, float(item.tiling)};
    const Image img = wornOnHer(item.layer) ? wornThumb(item, body, models, tex, g->second, look, big)
                                            : itemThumb(item, g->second, look, big);
    return img.downsample(2);
}

}  // namespace cg
