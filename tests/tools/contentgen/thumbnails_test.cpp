// Item thumbnails: the subject sits in the middle of its picture (the price
// badge no longer pushes it up), and what is worn on the head is shown on her
// with hair (no bald mannequin heads).
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/garment.hpp"
#include "tools/contentgen/textures.hpp"
#include "tools/contentgen/thumbnails.hpp"

namespace cg {
namespace {

constexpr int kSize = 64;

nlohmann::json readParams(const char* file) {
    std::ifstream f(std::string(ATELIER_SOURCE_DIR) + "/content/params/" + file);
    return nlohmann::json::parse(f);
}

class ThumbnailsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const nlohmann::json garments = readParams("garments.json"), model = readParams("model.json");
        body_ = new Body(FigureWarp::fromParams(model));   // as shipped: in the figure's proportions
        models_ = new ModelSet();
        models_->warp = body_->figure();
        models_->bodyParts = buildFittedParts(*body_);
        for (const auto& m : garments["models"]) {
            const std::string name = m["name"];
            if (name.rfind("empty", 0) != 0) models_->garments[name] = buildFittedGarment(*body_, m, model);
        }
        tex_ = new TextureBank();
        tex_->face = faceTexture(64);
    }
    static void TearDownTestSuite() {
        delete body_;
        delete models_;
        delete tex_;
    }
    static Image thumb(const std::string& model, int layer) {
        CatalogItem item;
        item.model = model;
        item.layer = layer;
        item.color = vec3(0.2f, 0.6f, 0.9f);
        return renderThumbnail(item, *body_, *models_, *tex_, kSize);
    }
    static Body* body_;
    static ModelSet* models_;
    static TextureBank* tex_;
};
Body* ThumbnailsTest::body_ = nullptr;
ModelSet* ThumbnailsTest::models_ = nullptr;
TextureBank* ThumbnailsTest::tex_ = nullptr;

// Where the picture differs from its layer's backdrop, as fractions (y down).
struct Extent { float x0 = 1, y0 = 1, x1 = 0, y1 = 0; };
Extent subject(const Image& img, int layer) {
    const Image bg = thumbnailBackdrop(img.w, layer);
    Extent e;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (glm::length(vec3(img.at(x, y)) - vec3(bg.at(x, y))) > 0.06f) {
                e.x0 = std::min(e.x0, float(x) / img.w);
                e.x1 = std::max(e.x1, float(x + 1) / img.w);
                e.y0 = std::min(e.y0, float(y) / img.h);
                e.y1 = std::max(e.y1, float(y + 1) / img.h);
            }
    return e;
}

TEST_F(ThumbnailsTest, ItemsShownAloneSitInTheMiddleAndFillTheTile) {
    struct Case { const char* model; int layer; };
    for (const Case c : {Case{"1_GEO_Odeca_Majica01", 1}, Case{"1_GEO_Odeca_Pantalone01", 2}, Case{"1_GEO_Odeca_Haljina01", 3},
                         Case{"4_GEO_Torba01", 4}, Case{"5_GEO_Cipele01", 5}}) {
        const Extent e = subject(thumb(c.model, c.layer), c.layer);
        EXPECT_NEAR((e.y0 + e.y1) / 2, 0.5f, 0.06f) << c.model << " vertically";
        EXPECT_NEAR((e.x0 + e.x1) / 2, 0.5f, 0.06f) << c.model << " across";
        EXPECT_GT(std::max(e.x1 - e.x0, e.y1 - e.y0), 0.6f) << c.model << " fills its tile: " << e.x0 << ".." << e.x1 << " x " << e.y0 << ".." << e.y1;
    }
}

TEST_F(ThumbnailsTest, WhatIsWornOnTheHeadIsShownOnHerWithHair) {
    // Her default hair is brown: dark, red over green over blue.
    auto hairShare = [](const Image& img) {
        int n = 0;
        for (const auto& p : img.px) n += p.r < 0.55f && p.r > p.g && p.g > p.b && p.r - p.b > 0.08f;
        return float(n) / float(img.px.size());
    };
    struct Case { const char* model; int layer; };
    for (const Case c : {Case{"8_GEO_Naocare02", 8}, Case{"8_GEO_Sesir01", 8}, Case{"7_GEO_Mindjuse03", 7}, Case{"", 9}}) {
        EXPECT_GT(hairShare(thumb(c.model, c.layer)), 0.05f) << (*c.model ? c.model : "make-up");
    }
}

// Glasses are framed on their frames, not on the arms that run back to the
// ears: across the lenses' middle the glasses span most of the picture, so a
// cat-eye's swept-up corners show at the strip's size. Frames and arms are in
// the item's colour (blue here).
TEST_F(ThumbnailsTest, GlassesFillTheirPictureWithTheFrames) {
    for (const char* model : {"8_GEO_Naocare01", "8_GEO_Naocare02", "8_GEO_Naocare03", "8_GEO_Naocare04"}) {
        const Image img = thumb(model, 8);
        int x0 = img.w, x1 = -1;
        for (int y = img.h * 2 / 5; y < img.h * 3 / 5; ++y)
            for (int x = 0; x < img.w; ++x) {
                const vec4 p = img.at(x, y);
                if (p.b > p.r + 0.25f && p.b > 0.35f) x0 = std::min(x0, x), x1 = std::max(x1, x);
            }
        ASSERT_GE(x1, 0) << model << ": no frame in the picture";
        EXPECT_GT(float(x1 - x0 + 1) / img.w, 0.8f) << model << " frames span " << x0 << ".." << x1;
    }
}

// A bag is shown on its broad face, as she holds it: a tote, box or round bag
// or a clutch seen edge-on is a narrow bar (a third of the picture across or
// less). Shoulder bags and hobos hang small under their long straps and a
// bucket bag is as deep as it is wide, so they are not measured.
TEST_F(ThumbnailsTest, BagsShowTheirBroadFace) {
    const nlohmann::json garments = readParams("garments.json");
    for (const auto& m : garments["models"]) {
        const std::string name = m["name"];
        const std::string style = name.rfind("4_", 0) == 0 ? m["shape"].value("style", "") : "";
        if (style != "tote" && style != "box" && style != "round" && style != "clutch") continue;
        const Image img = thumb(name, 4);
        const Image bg = thumbnailBackdrop(img.w, 4);
        int widest = 0;   // the widest row of the bag's body, below any handle or strap
        for (int y = img.h * 2 / 5; y < img.h; ++y) {
            int x0 = img.w, x1 = -1;
            for (int x = 0; x < img.w; ++x)
                if (glm::length(vec3(img.at(x, y)) - vec3(bg.at(x, y))) > 0.06f) x0 = std::min(x0, x), x1 = std::max(x1, x);
            widest = std::max(widest, x1 - x0 + 1);
        }
        EXPECT_GT(float(widest) / img.w, 0.45f) << name << " (" << style << ") is " << widest << " pixels across";
    }
}

}  // namespace
}  // namespace cg
