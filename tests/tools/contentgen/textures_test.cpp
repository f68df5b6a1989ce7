#include <gtest/gtest.h>

#include "tools/contentgen/body.hpp"
#include "tools/contentgen/textures.hpp"

namespace cg {
namespace {

// Colour step across the wrap-around edge compared with the largest step
// between neighbouring columns inside the picture: a pattern's own edges may
// fall on the wrap, a seam is a step the inside never has.
float seamRatio(const Image& img) {
    auto step = [&](int x0, int x1) {
        float s = 0;
        for (int y = 0; y < img.h; ++y) s += glm::length(img.at(x0, y) - img.at(x1, y));
        return s / img.h;
    };
    float inside = 0;
    for (int x = 0; x + 1 < img.w; ++x) inside = std::max(inside, step(x, x + 1));
    return step(img.w - 1, 0) / std::max(inside, 1e-4f);
}

Image transposed(const Image& img) {
    Image t(img.h, img.w);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) t.at(y, x) = img.at(x, y);
    return t;
}

Image fabric(const std::string& pattern, int size) {
    Image img;
    std::string error;
    EXPECT_TRUE(fabricTexture(pattern, img, error, size)) << error;
    return img;
}

TEST(Textures, FabricsTileWithoutASeam) {
    for (const std::string& p : fabricPatterns()) {
        const Image img = fabric(p, 128);
        ASSERT_EQ(img.px.size(), 128u * 128u) << p;
        EXPECT_LT(seamRatio(img), 1.25f) << p;
        EXPECT_LT(seamRatio(transposed(img)), 1.25f) << p;
        // Light enough to be tinted by the item's colour.
        float mean = 0;
        for (const auto& px : img.px) mean += px.r;
        EXPECT_GT(mean / float(img.px.size()), 0.45f) << p;
    }
}

// Each pattern draws its own picture: none falls back to plain cloth or
// repeats another one.
TEST(Textures, EveryPatternDiffersFromPlainClothAndFromTheOthers) {
    const auto& names = fabricPatterns();
    ASSERT_EQ(names.front(), "plain");
    std::vector<Image> images;
    for (const std::string& p : names) images.push_back(fabric(p, 64));
    auto difference = [](const Image& a, const Image& b) {
        float diff = 0;
        for (size_t i = 0; i < a.px.size(); ++i) diff += std::abs(a.px[i].r - b.px[i].r);
        return diff / float(a.px.size());
    };
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GT(difference(images[i], images[j]), 0.005f) << names[i] << " and " << names[j];
}

TEST(Textures, AnUnknownPatternIsAnErrorNamingIt) {
    for (const char* p : {"stripe", "", "Plain", "velour"}) {
        Image img;
        std::string error;
        EXPECT_FALSE(fabricTexture(p, img, error)) << p;
        EXPECT_EQ(error, "unknown fabric pattern \"" + std::string(p) + "\"");
        EXPECT_TRUE(img.px.empty()) << p;
    }
}

TEST(Textures, EyeHasADarkPupilInTheMiddleAndWhiteAtTheEdge) {
    const Image eye = eyeTexture({0.2f, 0.5f, 0.9f}, 64);
    EXPECT_LT(eye.at(32, 32).r + eye.at(32, 32).g + eye.at(32, 32).b, 0.3f);
    EXPECT_GT(eye.at(2, 32).r, 0.85f);
    // The iris ring carries the iris colour: blue over red.
    EXPECT_GT(eye.at(32 + 11, 32).b, eye.at(32 + 11, 32).r);
}

TEST(Textures, LipstickLandsOnTheLipsOfTheHeadLayout) {
    const nlohmann::json red = {{"name", "x"}, {"lips", {0.8, 0.05, 0.1}}, {"blush", 0.0}};
    const Image decal = makeupDecal(red, 256);
    Body b;
    // The front of the lower lip, through the head's texture mapping.
    float bestD = 1e9f;
    vec3 lip(0);
    for (int j = 0; j <= 400; ++j) {
        const vec3 p = b.head(kPi / 2, j / 400.f);
        if (std::abs(p.y - 1.573f) < bestD) { bestD = std::abs(p.y - 1.573f); lip = p; }
    }
    const vec2 uv = Body::headUv(lip);
    const vec4 at = decal.sample(uv);
    EXPECT_GT(at.a, 0.8f);
    EXPECT_GT(at.r, 0.6f);
    // Forehead and the back of the head stay bare.
    EXPECT_LT(decal.sample(Body::headUv(b.head(kPi / 2, 0.85f))).a, 0.05f);
    EXPECT_LT(decal.sample(Body::headUv(b.head(-kPi / 2, 0.3f))).a, 0.05f);
}

}  // namespace
}  // namespace cg
