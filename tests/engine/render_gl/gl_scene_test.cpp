// Pixels of small scenes: clear colours and cameras, texture orientation,
// depth, tint, decal, texture scale, blending and its order.
#include "gl_fixture.hpp"
#include "shapes.hpp"

namespace gltest {
namespace {

using eng::Color;
using eng::Vec3;

class GlScene : public GlTest {};

TEST_F(GlScene, ClearsWithTheCameraBackgroundAndStaysOpaque) {
    auto r = makeRenderer();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->hasPixels());
    camera("Camera", Color{0.2f, 0.4f, 0.6f, 0.0f});   // a transparent background still gives an opaque frame
    draw(*r);
    EXPECT_TRUE(r->hasPixels());
    EXPECT_TRUE(near(at(0, 0), {51, 102, 153, 255}, 2));
    EXPECT_TRUE(near(at(63, 63), {51, 102, 153, 255}, 2));
    // An opaque shader drawing a picture with see-through texels leaves the frame opaque too.
    quad("Holes", Vec3(0), material("Unlit", Color{1, 0, 0, 0.5f}, texture(1, 1, {{255, 255, 255, 0}})), 2, 4);
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255}, 2));
}

TEST_F(GlScene, CamerasCompositeByDepthWithViewportsMasksAndClearFlags) {
    auto r = makeRenderer();
    // Drawn second (higher depth) although first in the scene: the right half, green, sees layer 5 only.
    auto& right = camera("Right", Color{0, 1, 0, 1});
    right.depth = 1;
    right.rect = eng::Rect{0.5f, 0, 0.5f, 1};
    right.cullingMask = 1u << 5;
    auto& full = camera("Full", Color{1, 0, 0, 1});
    full.cullingMask = 1u << 0;
    // An overlay camera that keeps the colour and clears depth only.
    auto& overlay = camera("Overlay");
    overlay.depth = 2;
    overlay.clearFlags = eng::ClearFlags::DepthOnly;
    overlay.cullingMask = 1u << 7;

    quad("OnLayer5", Vec3(0, 0.5f, 0), material("Unlit", Color{0, 0, 1, 1}), 0.5f).setLayer(5);
    quad("OnLayer7", Vec3(0, -0.5f, 5), material("Unlit", Color{1, 1, 1, 1}), 0.5f).setLayer(7);
    draw(*r);
    EXPECT_TRUE(near(at(8, 32), {255, 0, 0, 255}));     // left half: the full camera's clear
    EXPECT_TRUE(near(at(56, 32), {0, 255, 0, 255}));    // right half: the later camera's clear
    // The layer-5 quad (centre column, upper half) shows only inside the right camera's viewport.
    EXPECT_TRUE(near(at(40, 16), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(32 - 6, 16), {255, 0, 0, 255}));
    // The overlay draws its layer over both (depth cleared, colour kept).
    EXPECT_TRUE(near(at(28, 48), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(36, 48), {255, 255, 255, 255}));
}

TEST_F(GlScene, TexturedQuadKeepsItsOrientation) {
    auto r = makeRenderer();
    camera();
    // Rows top-down: red, green / blue, white.
    auto tex = texture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    quad("Quad", Vec3(0), material("Unlit", Color{1, 1, 1, 1}, tex), 2, 4);
    draw(*r);
    // Pixel centres sit a hair off the texel centres: allow the filter's blend.
    EXPECT_TRUE(near(at(16, 16), {255, 0, 0, 255}, 12));      // top left
    EXPECT_TRUE(near(at(47, 16), {0, 255, 0, 255}, 12));      // top right
    EXPECT_TRUE(near(at(16, 47), {0, 0, 255, 255}, 12));      // bottom left
    EXPECT_TRUE(near(at(47, 47), {255, 255, 255, 255}, 12));  // bottom right
}

TEST_F(GlScene, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    for (bool nearFirst : {true, false}) {
        SetUp();
        auto r = makeRenderer();
        camera();
        auto nearQ = [&] { quad("Near", Vec3(-0.25f, 0, 1), material("Unlit", Color{1, 0, 0, 1}), 1, 4); };
        auto farQ = [&] { quad("Far", Vec3(0.25f, 0, 3), material("Unlit", Color{0, 1, 0, 1}), 1, 4); };
        if (nearFirst) { nearQ(); farQ(); } else { farQ(); nearQ(); }
        draw(*r);
        EXPECT_TRUE(near(at(32, 32), {255, 0, 0, 255})) << "overlap, near first: " << nearFirst;
        EXPECT_TRUE(near(at(44, 32), {0, 255, 0, 255}));
    }
}

TEST_F(GlScene, LitMaterialIsTintedAndSoftlyLitWithoutBlackSides) {
    auto r = makeRenderer();
    camera();
    quad("Front", Vec3(-0.5f, 0, 0), material("Lit", Color{1, 0, 0, 1}), 1, 4);
    // A quad turned almost edge-on to the camera: the key light barely reaches it.
    auto& side = quad("Side", Vec3(0.5f, 0, 0), material("Lit", Color{0.8f, 0.8f, 0.8f, 1}), 1, 4);
    side.setEulerAngles(Vec3(0, 75, 0));
    draw(*r);
    const RGBA front = at(16, 32);
    EXPECT_GT(front[0], 150);
    EXPECT_LT(front[1], 60);
    EXPECT_LT(front[2], 60);
    const RGBA s = at(48, 32);
    EXPECT_GT(s[0] + s[1] + s[2], 3 * 60) << "no harsh black on a grazing face";
    EXPECT_LT(s[0] + s[1] + s[2], 3 * 250);
}

TEST_F(GlScene, LitSurfaceFacingTheCameraHasNoDarkSpecks) {
    // Where the normal points straight at a perspective camera the rim term
    // sits at the edge of its range; rounding must not turn it undefined.
    auto r = makeRenderer();
    w_ = h_ = 320;
    auto& cam = camera("Camera", Color{0, 0, 1, 1});
    cam.orthographic = false;
    cam.fieldOfView = 35;
    cam.gameObject().setPosition(Vec3(0, 0.6f, -3));
    cam.gameObject().setEulerAngles(Vec3(8, 0, 0));
    auto& o = scene_->create("Drum");
    o.addComponent<eng::MeshRenderer>().mesh = latheMesh(0.5f, 0.45f, 0.5f, 48);
    o.getComponent<eng::MeshRenderer>()->setSharedMaterial(material("Lit", Color{0.85f, 0.85f, 0.88f, 1}));
    draw(*r);
    int lit = 0;
    for (int y = 0; y < h_; ++y) {
        const RGBA p = at(160, y);
        if (p == RGBA{0, 0, 255, 255}) continue;   // background
        ASSERT_GT(p[0], 100) << "row " << y;
        ++lit;
    }
    EXPECT_GT(lit, 10);
}

TEST_F(GlScene, DecalTextureIsLaidOverTheMainTextureWithItsColour) {
    auto r = makeRenderer();
    camera();
    auto m = material("Lit", Color{1, 1, 1, 1});
    // Decal: opaque on the left texel, transparent on the right.
    m->setTexture("_DecalTex", texture(2, 1, {{255, 255, 255, 255}, {255, 255, 255, 0}}));
    m->setColor("_DecalColor", Color{0, 0, 1, 1});
    quad("Quad", Vec3(0), m, 2, 4);
    draw(*r);
    const RGBA left = at(12, 32), right = at(52, 32);
    EXPECT_GT(left[2], 150);
    EXPECT_LT(left[0], 90);    // blue decal
    EXPECT_GT(right[0], 150);
    EXPECT_GT(right[1], 150);  // the white main colour shows through
    // Without a decal texture the decal colour changes nothing.
    m->setTexture("_DecalTex", nullptr);
    draw(*r);
    EXPECT_TRUE(near(at(12, 32), right, 12));
}

TEST_F(GlScene, TextureScaleRepeatsTheMainTexture) {
    auto r = makeRenderer();
    camera();
    auto m = material("Lit", Color{1, 1, 1, 1}, texture(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}));
    m->mainTextureScale = eng::Vec2(2, 1);
    quad("Quad", Vec3(0), m, 2, 4);
    draw(*r);
    // Four stripes across: red, green, red, green.
    const int xs[4] = {4, 20, 36, 52};
    for (int i = 0; i < 4; ++i) {
        const RGBA p = at(xs[i] + 4, 32);
        if (i % 2 == 0) EXPECT_GT(p[0], p[1] + 80) << i;
        else EXPECT_GT(p[1], p[0] + 80) << i;
    }
}

TEST_F(GlScene, TransparentQuadsBlendBackToFront) {
    auto r = makeRenderer();
    camera();
    // Scene order puts the near quad first; sorting must draw the far one first.
    quad("NearGreen", Vec3(0, 0, 1), material("UnlitTransparent", Color{0, 1, 0, 0.5f}), 2, 4);
    quad("FarRed", Vec3(0, 0, 2), material("UnlitTransparent", Color{1, 0, 0, 0.5f}), 2, 4);
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {64, 128, 0, 255}, 4));
}

TEST_F(GlScene, TransparentQueueBlendsOverOpaque) {
    auto r = makeRenderer();
    camera();
    auto glass = material("Unlit", Color{0, 0, 1, 0.25f});
    glass->renderQueue = 3000;
    quad("Glass", Vec3(0, 0, 1), glass, 2, 4);
    quad("Wall", Vec3(0, 0, 2), material("Unlit", Color{1, 1, 1, 1}), 2, 4);
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {191, 191, 255, 255}, 4));
}

TEST_F(GlScene, SpritesDrawTheirPictureTintedAndUpright) {
    auto r = makeRenderer();
    camera();
    auto& o = scene_->create("Sprite");
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.sprite = texture(1, 2, {{255, 255, 255, 255}, {255, 255, 255, 0}});   // opaque top, clear bottom
    s.size = eng::Vec2(2, 2);
    s.color = Color{1, 1, 0, 1};
    draw(*r);
    EXPECT_TRUE(near(at(32, 8), {255, 255, 0, 255}));
    EXPECT_TRUE(near(at(32, 56), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace gltest
