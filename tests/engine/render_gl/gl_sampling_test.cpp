// Which sampler CPU-built pictures are drawn with: a picture no pixel of
// which spans more than one texel is drawn from level 0 alone (no mip
// levels: the same pixels, far cheaper on software GL); one drawn smaller
// than its texels keeps trilinear filtering. Also the texels-per-pixel bound
// that decides it.
#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/render/gl/gl_dynamic.hpp"
#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::Vec2;
using eng::Vec3;

class GlSampling : public GlTest {};

GLint minFilterOfUnit0() {
    GLint sampler = 0, filter = 0;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    if (sampler) glGetSamplerParameteriv(static_cast<GLuint>(sampler), GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

TEST_F(GlSampling, PicturesNotDrawnSmallerThanTheirTexelsSampleLevelZeroOnly) {
    // The frame is 64 pixels high over 2 world units: 32 pixels a unit.
    struct Case {
        int side;       // texels of the picture
        float size;     // world units of the sprite
        GLint filter;   // what the draw samples with
    } cases[] = {
        {8, 1, GL_LINEAR},                    // 0.25 texels a pixel
        {32, 1, GL_LINEAR},                   // one texel a pixel
        {48, 1, GL_LINEAR_MIPMAP_LINEAR},     // 1.5
        {64, 1, GL_LINEAR_MIPMAP_LINEAR},     // 2
        {64, 0.25f, GL_LINEAR_MIPMAP_LINEAR}, // 8
    };
    for (const Case& c : cases) {
        scene_ = std::make_unique<eng::Scene>();
        auto r = makeRenderer();
        camera();
        auto& o = scene_->create("Picture");
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = texture(c.side, c.side, std::vector<RGBA>(static_cast<size_t>(c.side * c.side), {200, 40, 40, 255}));
        s.size = Vec2(c.size, c.size);
        draw(*r);
        EXPECT_EQ(minFilterOfUnit0(), c.filter) << c.side << " texels over " << c.size;
        EXPECT_TRUE(near(at(32, 32), {200, 40, 40, 255}, 2)) << c.side;
    }
}

TEST_F(GlSampling, ARunSamplesLevelZeroOnlyWhenAllItsPicturesDo) {
    auto r = makeRenderer();
    camera();
    const auto picture = [](int side) { return texture(side, side, std::vector<RGBA>(static_cast<size_t>(side * side), {0, 0, 255, 255})); };
    auto& a = scene_->create("Large");
    a.setPosition(Vec3(-0.5f, 0, 0));
    a.addComponent<eng::SpriteRenderer>().sprite = picture(8);
    auto& b = scene_->create("Small");
    b.setPosition(Vec3(0.5f, 0, 0));
    auto& s = b.addComponent<eng::SpriteRenderer>();
    s.sprite = picture(64);
    s.size = Vec2(0.5f, 0.5f);
    draw(*r);
    ASSERT_EQ(r->lastFrameStats().drawCalls, 1);   // one atlas page, one run
    EXPECT_EQ(minFilterOfUnit0(), GL_LINEAR_MIPMAP_LINEAR);
    b.setActive(false);
    draw(*r);
    EXPECT_EQ(minFilterOfUnit0(), GL_LINEAR);
}

// A picture drawn smaller than its texels is filtered over its mip levels:
// one-texel stripes at 2.5 texels a pixel come out an even grey, where level
// 0 alone would give dark pixels of mostly one stripe.
TEST_F(GlSampling, PicturesDrawnSmallAreStillFilteredOverTheirMipLevels) {
    auto r = makeRenderer();
    camera();
    std::vector<RGBA> stripes;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) stripes.push_back(x % 2 ? RGBA{0, 0, 0, 255} : RGBA{255, 255, 255, 255});
    auto& o = scene_->create("Stripes");
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.sprite = texture(80, 80, stripes);
    s.size = Vec2(1, 1);   // 32 pixels
    draw(*r);
    for (int x : {24, 27, 30, 33, 36})
        EXPECT_TRUE(near(at(x, 32), {128, 128, 128, 255}, 40)) << x;
}

// One quad of a `texels`-sided picture, corners counter-clockwise from the lower left.
struct Quad {
    eng::DynamicGeometry geometry;
    explicit Quad(const Vec3 (&corners)[4]) {
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        geometry.quad(corners, uvs, eng::Color{1, 1, 1, 1});
    }
    float texelsPerPixel(const eng::Mat4& viewProj, float texels) const {
        return geometry.texelsPerPixel(0, 6, viewProj, Vec2(100, 100), Vec2(texels));
    }
};

TEST(DynamicTexelsPerPixel, BoundsWhatOnePixelSpans) {
    const eng::Mat4 screen(1.0f);   // positions are device coordinates: a 100-pixel viewport spans 2
    const Quad square({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});   // 50 pixels
    EXPECT_FLOAT_EQ(square.texelsPerPixel(screen, 50), 1.0f);
    EXPECT_FLOAT_EQ(square.texelsPerPixel(screen, 25), 0.5f);
    EXPECT_FLOAT_EQ(square.texelsPerPixel(screen, 100), 2.0f);
    // Stretched: the longer way counts.
    const Quad wide({{-0.5f, -0.1f, 0}, {0.5f, -0.1f, 0}, {0.5f, 0.1f, 0}, {-0.5f, 0.1f, 0}});   // 50 × 10 pixels
    EXPECT_FLOAT_EQ(wide.texelsPerPixel(screen, 50), 5.0f);
    // Turned by 45 degrees, a side of 50 pixels: a pixel step crosses √2 texels' worth of u and v.
    const float h = 0.5f / std::sqrt(2.0f);
    const Quad turned({{0, -2 * h, 0}, {2 * h, 0, 0}, {0, 2 * h, 0}, {-2 * h, 0, 0}});
    EXPECT_NEAR(turned.texelsPerPixel(screen, 50), std::sqrt(2.0f), 1e-4f);
}

TEST(DynamicTexelsPerPixel, UnderAPerspectiveTheFarthestCornerCounts) {
    const eng::Mat4 proj = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    // Facing the eye, 4 units away: the same scale everywhere, as with no perspective.
    const Quad facing({{-1, -1, -4}, {1, -1, -4}, {1, 1, -4}, {-1, 1, -4}});
    const float pixelsPerUnit = 50.0f / (4.0f * std::tan(glm::radians(30.0f)));
    EXPECT_NEAR(facing.texelsPerPixel(proj, 64), 64.0f / (2.0f * pixelsPerUnit), 1e-3f);
    // Leaning back, its top 2 units farther: at least what the top edge spans there.
    const Quad leaning({{-1, -1, -4}, {1, -1, -4}, {1, 1, -6}, {-1, 1, -6}});
    const float topPixelsPerUnit = 50.0f / (6.0f * std::tan(glm::radians(30.0f)));
    const float bound = leaning.texelsPerPixel(proj, 64);
    EXPECT_GE(bound, 64.0f / (2.0f * topPixelsPerUnit));
    EXPECT_LT(bound, 2 * 64.0f / (2.0f * topPixelsPerUnit));
    // A corner behind the eye: unknown.
    const Quad behind({{-1, -1, -4}, {1, -1, -4}, {1, 1, 2}, {-1, 1, 2}});
    EXPECT_EQ(behind.texelsPerPixel(proj, 64), std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace gltest
