// Per-frame statistics and batching (the picture atlas too), culling, particles, read-back
// rectangles and multisampling.
#include <GLES3/gl3.h>

#include "engine/render/gl/gl_atlas.hpp"
#include "engine/render/particle_emitter.hpp"
#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::Color;
using eng::Vec3;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GlStats : public GlTest {};

// Ten sprites at ten depths share one texture, so they can go out as a single run: two triangles
// each make 20, with one bind.
TEST_F(GlStats, SpritesSharingATextureAreOneDraw) {
    auto r = makeRenderer();
    camera();
    auto tex = texture(1, 1, {{255, 255, 255, 255}});
    for (int i = 0; i < 10; ++i) {
        auto& o = scene_->create("S" + std::to_string(i));
        o.setPosition(Vec3(-0.9f + 0.2f * static_cast<float>(i), 0, static_cast<float>(i)));
        o.addComponent<eng::SpriteRenderer>().sprite = tex;
    }
    draw(*r);
    const eng::RenderStats s = r->lastFrameStats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.triangles, 20);
    EXPECT_EQ(s.textureBinds, 1);
}

// Sprites with pictures of their own, each red over blue in a different
// shade, side by side across the frame.
struct Strip {
    // Not owned: the pointers lead into components of the scene, so they are good only while that
    // scene lives.
    std::vector<eng::SpriteRenderer*> sprites;
};
// Sprite i has shade 100 + 30 * i, which must fit a byte, so n may be at most 6 (the last shade is
// then 250). The sprites divide the two-unit width evenly: for n = 4 the centres are at -0.75,
// -0.25, 0.25 and 0.75, each 0.5 wide, or 16 pixels.
Strip spriteStrip(eng::Scene& scene, int n, int texSide) {
    Strip strip;
    for (int i = 0; i < n; ++i) {
        const int shade = 100 + 30 * i;
        std::vector<RGBA> texels;
        for (int y = 0; y < texSide; ++y)
            for (int x = 0; x < texSide; ++x) texels.push_back(y < texSide / 2 ? RGBA{shade, 0, 0, 255} : RGBA{0, 0, shade, 255});
        auto& o = scene.create("S" + std::to_string(i));
        o.setPosition(Vec3(-1 + (static_cast<float>(i) + 0.5f) * 2.0f / static_cast<float>(n), 0, 0));
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = texture(texSide, texSide, texels);
        s.size = eng::Vec2(2.0f / static_cast<float>(n), 1);
        strip.sprites.push_back(&s);
    }
    return strip;
}

// One draw and one bind show that the four pictures were put on a shared page. The pixel checks
// then show that each sprite still gets its own part of it.
TEST_F(GlStats, SmallPicturesShareAnAtlasPageAndKeepTheirOwnPixels) {
    auto r = makeRenderer();
    camera();
    spriteStrip(*scene_, 4, 4);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().textureBinds, 1);
    for (int i = 0; i < 4; ++i) {   // each its own shade, red at the top, across its whole width
        const int shade = 100 + 30 * i;
        // Columns close to both sides of each 16-pixel sprite, and below them rows 17 and 46 just
        // inside its span of rows 16 to 47. Texels leaking in from a neighbour on the page would
        // show at these borders first.
        for (int x : {16 * i + 1, 16 * i + 8, 16 * i + 14}) {
            EXPECT_TRUE(near(at(x, 17), {shade, 0, 0, 255}, 3)) << i << " at " << x;
            EXPECT_TRUE(near(at(x, 46), {0, 0, shade, 255}, 3)) << i << " at " << x;
        }
    }
}

// Covers both ways a picture is kept off the shared page: its side exceeds kMaxSide, or its pixels
// change after it was placed there. The bind count tells them apart from shared pictures: two
// sprites cost two binds when drawn from their own textures and one when they share the page.
TEST_F(GlStats, LargeOrChangingPicturesAreDrawnFromTheirOwnTextures) {
    auto r = makeRenderer();
    camera();
    const Strip large = spriteStrip(*scene_, 2, eng::GlTextureAtlas::kMaxSide + 2);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().textureBinds, 2);
    EXPECT_TRUE(near(at(16, 17), {100, 0, 0, 255}, 3));

    // The same renderer carries on with a new scene. The camera went with the old scene, so it has
    // to be made again.
    scene_ = std::make_unique<eng::Scene>();
    camera();
    const Strip small = spriteStrip(*scene_, 2, 4);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().textureBinds, 1);
    // New pixels after the picture went into the atlas: they are what is drawn.
    small.sprites[0]->sprite->setPixels(1, 1, {0, 255, 0, 255});
    draw(*r);
    // The first sprite now shows its new 1 × 1 green picture from its own texture, while the
    // second still has shade 130 from the page, hence two binds.
    EXPECT_TRUE(near(at(16, 17), {0, 255, 0, 255}, 3));
    EXPECT_TRUE(near(at(48, 17), {130, 0, 0, 255}, 3));
    EXPECT_EQ(r->lastFrameStats().textureBinds, 2);
}

// A sprite with a picture of its own (too large for the atlas) of one colour.
eng::SpriteRenderer& bigSprite(eng::Scene& scene, const char* name, const eng::TexturePtr& picture, Vec3 at, float size,
                               float alpha = 1) {
    auto& o = scene.create(name);
    o.setPosition(at);
    auto& s = o.addComponent<eng::SpriteRenderer>();
    s.sprite = picture;
    s.size = eng::Vec2(size, size);
    s.color.a = alpha;
    return s;
}

// The side is just over the atlas limit, so each picture made here needs its own texture bind and
// cannot be merged through a shared page.
eng::TexturePtr solid(RGBA c) {
    const int side = eng::GlTextureAtlas::kMaxSide + 2;
    return texture(side, side, std::vector<RGBA>(static_cast<size_t>(side * side), c));
}

// The sprites are 0.4 wide at a spacing of 0.5, so a gap of 0.1 separates neighbours. Since none
// covers another, drawing both reds and then both greens gives the same picture as strict
// back-to-front order, with two draws instead of four.
TEST_F(GlStats, BlendedPicturesThatDoNotOverlapJoinAcrossOtherTextures) {
    auto r = makeRenderer();
    camera();
    const auto red = solid({255, 0, 0, 255}), green = solid({0, 255, 0, 255});
    // Back to front: red, green, red, green, side by side.
    for (int i = 0; i < 4; ++i)
        bigSprite(*scene_, ("S" + std::to_string(i)).c_str(), i % 2 ? green : red,
                  Vec3(-0.75f + 0.5f * static_cast<float>(i), 0, static_cast<float>(4 - i)), 0.4f);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(r->lastFrameStats().textureBinds, 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(at(4 + 16 * i + 4, 32), i % 2 ? RGBA{0, 255, 0, 255} : RGBA{255, 0, 0, 255})) << i;
}

// Joining the two reds here would change the blend, so the renderer has to keep three draws. The
// second half moves the front red clear of the green, which makes joining allowed again.
TEST_F(GlStats, OverlappingBlendedPicturesKeepTheirOrder) {
    auto r = makeRenderer();
    camera();
    const auto red = solid({255, 0, 0, 255}), green = solid({0, 255, 0, 255});
    // Half-transparent red, green over it, red again over both: three draws, blended in that order.
    bigSprite(*scene_, "Back", red, Vec3(0, 0, 3), 1, 0.5f);
    bigSprite(*scene_, "Middle", green, Vec3(0.2f, 0, 2), 1, 0.5f);
    bigSprite(*scene_, "Front", red, Vec3(0.4f, 0, 1), 1, 0.5f);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 3);
    // Column 34 lies within all three sprites. Over black, half red gives (128, 0, 0), half green
    // over that (64, 128, 0), and half red again (159, 64, 0). Any other order gives different
    // numbers.
    EXPECT_TRUE(near(at(34, 32), {159, 64, 0, 255}, 4));
    // A red beside the green rather than over it joins the first red.
    scene_->find("Front")->setPosition(Vec3(0.85f, 0.8f, 1));
    // The green reaches x = 0.7 and the shrunken red starts at 0.75, so they no longer touch. The
    // pixel at column 34 then keeps the blend of the first two sprites.
    scene_->find("Front")->getComponent<eng::SpriteRenderer>()->size = eng::Vec2(0.2f, 0.2f);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 2);
    EXPECT_TRUE(near(at(34, 32), {64, 128, 0, 255}, 4));
}

// The quads stand at different places and each keeps its own draw, so sorting shows in the binds
// and not in the draw count. Drawn in scene order, the alternating textures would bind six times.
// Two cells a side give 8 triangles a quad.
TEST_F(GlStats, OpaqueDrawsAreGroupedByMaterial) {
    auto r = makeRenderer();
    camera();
    auto a = material("Lit", Color{1, 1, 1, 1}, texture(1, 1, {{255, 0, 0, 255}}));
    auto b = material("Lit", Color{1, 1, 1, 1}, texture(1, 1, {{0, 255, 0, 255}}));
    for (int i = 0; i < 6; ++i)   // a, b, a, b, …: sorted, each texture binds once
        quad(("Q" + std::to_string(i)).c_str(), Vec3(-0.8f + 0.3f * static_cast<float>(i), 0, 0), i % 2 ? b : a, 0.2f, 2);
    draw(*r);
    const eng::RenderStats s = r->lastFrameStats();
    EXPECT_EQ(s.drawCalls, 6);
    EXPECT_EQ(s.triangles, 6 * 8);
    EXPECT_EQ(s.textureBinds, 2);   // the two main textures; no decal to bind
}

// Opaque groups draw nearest first, each material's slots together (its
// group is as near as its nearest slot), so hidden pixels fail the depth
// test before they are shaded; the same materials swap places when their
// depths do (without the depth key their order follows the materials'
// addresses, the same in both cases).
TEST_F(GlStats, OpaqueGroupsDrawNearestFirst) {
    struct Case {
        // Depths of the two quads that trade places, and the object names in the order their draws
        // are expected.
        float greenNearZ, redZ;
        std::vector<std::string> order;
    };
    // The camera is at z = -10, so distance is z + 10. In the first case green near is at 5, blue
    // at 10, red at 15 and green far at 18: the green group goes first on the strength of its
    // nearest quad. In the second, red is at 5 and green near at 15, so green goes last. Within
    // the green group the far quad comes first in both cases, so depth orders the groups and not
    // the quads inside one.
    const Case cases[] = {
        {-5, 5, {"Green far", "Green near", "Blue", "Red"}},
        {5, -5, {"Red", "Blue", "Green far", "Green near"}},
    };
    auto red = material("Lit", Color{1, 0, 0, 1});
    auto green = material("Lit", Color{0, 1, 0, 1});
    auto blue = material("Lit", Color{0, 0, 1, 1});
    for (const Case& c : cases) {
        // Scene and renderer are new for each case, but the materials are shared by both, so their
        // addresses cannot explain a change of order.
        scene_ = std::make_unique<eng::Scene>();
        auto r = makeRenderer();
        camera();
        quad("Red", Vec3(0, 0, c.redZ), red, 0.5f);
        quad("Blue", Vec3(0, 0, 0), blue, 0.5f);
        quad("Green far", Vec3(0.6f, 0, 8), green, 0.5f);
        quad("Green near", Vec3(0, 0, c.greenNearZ), green, 0.5f);
        // Recording is switched on before the draw, since the order is read back from that frame's
        // list.
        r->recordDraws(true);
        draw(*r);
        std::vector<std::string> order;
        for (const std::string& line : r->lastFrameDraws()) {
            // The object name stands between ": " and " [" in a recorded line, so a line
            // containing ": Blue [" gives "Blue".
            const size_t from = line.find(": ") + 2;
            order.push_back(line.substr(from, line.find(" [") - from));
        }
        EXPECT_EQ(order, c.order) << "green near at z " << c.greenNearZ;
        const RGBA centre = at(32, 32);   // the nearest quad shows
        // Red, blue and green near all cover the centre; green far, starting at x = 0.35, does
        // not. The nearer of green and red must be more than twice as strong as either other
        // channel.
        EXPECT_GT(c.greenNearZ < c.redZ ? centre[1] : centre[0], 2 * std::max(centre[2], c.greenNearZ < c.redZ ? centre[0] : centre[1]));
    }
}

// The quads keep the default single cell, which makes them small enough to batch even though they
// stand at different places: 4 × 2 triangles in one draw.
TEST_F(GlStats, SmallUnlitMeshesWithOneMaterialBatch) {
    auto r = makeRenderer();
    camera();
    auto m = material("Unlit", Color{0, 1, 0, 1});
    for (int i = 0; i < 4; ++i) quad(("Q" + std::to_string(i)).c_str(), Vec3(-0.6f + 0.4f * static_cast<float>(i), 0, 0), m, 0.3f);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().triangles, 8);
    EXPECT_TRUE(near(at(32 + 3, 32), {0, 255, 0, 255}));   // x = 0.2 world: the third quad
}

// Four reasons to skip an object: behind the camera at z = -10, beyond the view's side edge at x =
// -1, an inactive object, and a disabled renderer. Three of them leave an object that would
// otherwise cover the middle or side of the view, so the counts must be exactly zero.
TEST_F(GlStats, ObjectsOutsideTheViewAndHiddenOnesAreNotDrawn) {
    auto r = makeRenderer();
    camera();
    quad("Behind", Vec3(0, 0, -20), material("Lit"), 1, 2);
    quad("FarLeft", Vec3(-5, 0, 0), material("Lit"), 1, 2);
    quad("Hidden", Vec3(0, 0, 0), material("Lit"), 1, 2).setActive(false);
    quad("Disabled", Vec3(0, 0, 0), material("Lit"), 1, 2).getComponent<eng::MeshRenderer>()->setEnabled(false);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 0);
    EXPECT_EQ(r->lastFrameStats().triangles, 0);
    EXPECT_TRUE(near(at(32, 32), {0, 0, 0, 255}));
}

TEST_F(GlStats, SpritesTextAndParticlesOffScreenOrFadedOutAreNotDrawn) {
    auto r = makeRenderer();
    camera();
    auto tex = texture(1, 1, {{255, 255, 255, 255}});
    auto sprite = [&](const char* name, Vec3 pos, float alpha) {
        auto& o = scene_->create(name);
        o.setPosition(pos);
        auto& s = o.addComponent<eng::SpriteRenderer>();
        s.sprite = tex;
        s.color.a = alpha;
        return &s;
    };
    sprite("ParkedLeft", Vec3(-3, 0, 0), 1);
    sprite("ParkedAbove", Vec3(0, 2, 0), 1);
    sprite("FadedOut", Vec3(0, 0, 0), 0);
    // The sprite's own alpha is 1 and its material's is 0, so a test of the sprite's colour alone
    // would not find it invisible.
    sprite("FadedByItsMaterial", Vec3(0, 0, 0), 1)->setSharedMaterial(material("Sprite", Color{1, 1, 1, 0}));
    quad("FadedQuad", Vec3(0, 0, 0), material("UnlitTransparent", Color{1, 1, 1, 0}), 1, 2);
    // Particles live in the world: what counts is where they are, not the emitter.
    for (float x : {3.0f, 0.0f}) {
        // The first emitter leaves its particles at x = 3 and moves into view; the second leaves
        // them at 0 and moves out to 5. With no speed or gravity they stay where they were
        // emitted.
        auto& o = scene_->create("Sparks");
        o.setPosition(Vec3(x, 0, 0));
        auto& p = o.addComponent<eng::ParticleEmitter>();
        p.speed = 0;
        p.gravity = Vec3(0);
        p.startSize = 0.1f;
        p.emit(5);
        o.setPosition(Vec3(x == 0 ? 5.0f : 0.0f, 0, 0));   // the emitter goes where its particles are not
    }
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().triangles, 10);   // the five particles in view
    // Culling by emitter position would also give one draw of 10 triangles, but with the particles
    // at x = 3, outside the frame. The lit centre pixel is what rules that out.
    EXPECT_GT(at(32, 32)[0], 100);
    EXPECT_TRUE(near(at(4, 4), {0, 0, 0, 255}));
}

// Speed and gravity are zero, so the 20 particles stay stacked at the emitter, around column 48,
// row 16. Each is one quad of two triangles, which makes 40, and the opposite quarter of the frame
// stays black.
TEST_F(GlStats, ParticlesAreBillboardsAroundTheEmitter) {
    auto r = makeRenderer();
    camera();
    auto& o = scene_->create("Sparks");
    o.setPosition(Vec3(0.5f, 0.5f, 0));
    auto& p = o.addComponent<eng::ParticleEmitter>();
    p.speed = 0;
    p.gravity = Vec3(0);
    p.startSize = 0.5f;
    p.startColor = Color{1, 1, 0, 1};
    p.emit(20);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().triangles, 40);
    const RGBA centre = at(48, 16), away = at(16, 48);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[2], 40);
    EXPECT_TRUE(near(away, {0, 0, 0, 255}));
}

TEST_F(GlStats, ReadsRectanglesFromTheLowerLeftWithRowsTopDown) {
    auto r = makeRenderer();
    camera();
    auto tex = texture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
    quad("Quad", Vec3(0), material("Unlit", Color{1, 1, 1, 1}, tex), 2, 4);
    draw(*r);
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->readPixels(0, 0, 32, 32, px));   // the lower-left quarter: blue
    ASSERT_EQ(px.size(), 32u * 32u * 4u);
    // Row 16, column 16 of the 32-pixel-wide result, starting at byte 2112: red must be low and
    // blue, two bytes on, high.
    EXPECT_LT(px[16 * 32 * 4 + 16 * 4], 20);
    EXPECT_GT(px[16 * 32 * 4 + 16 * 4 + 2], 230);
    ASSERT_TRUE(r->readPixels(48, 48, 32, 32, px));   // clipped to the frame: 16 × 16 of green
    EXPECT_EQ(px.size(), 16u * 16u * 4u);
    EXPECT_GT(px[1], 230);
    // A rectangle wholly outside the frame fails and also empties the buffer, so the pixels of the
    // previous read do not remain in it.
    EXPECT_FALSE(r->readPixels(100, 100, 8, 8, px));
    EXPECT_TRUE(px.empty());
}

// The square is turned by 30 degrees so that its edges cut through pixels instead of following
// their borders. White on black makes the red channel a direct measure of coverage, and values
// between 30 and 225 count as partly covered.
TEST_F(GlStats, MultisamplingSmoothsEdgesAndKeepsInteriors) {
    auto r = makeRenderer(4);
    camera();
    auto& q = quad("Diamond", Vec3(0), material("Unlit", Color{1, 1, 1, 1}), 1.2f, 2);
    q.setEulerAngles(Vec3(0, 0, 30));
    draw(*r);
    EXPECT_TRUE(near(at(32, 32), {255, 255, 255, 255}));
    int partial = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int v = at(x, y)[0];
            partial += v > 30 && v < 225;
        }
    EXPECT_GT(partial, 40) << "edges should have blended coverage";
}

// A sample count of -1 leaves the choice to the renderer. The test applies when the GL renderer
// string names llvmpipe and is skipped otherwise. The same tilted square must then have no
// in-between values at all, because one blended pixel would mean multisampling was on.
TEST_F(GlStats, AutomaticSamplesSkipMultisamplingOnSoftwareGl) {
    const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name.find("llvmpipe") == std::string::npos) GTEST_SKIP() << "not llvmpipe: " << name;
    auto r = makeRenderer(-1);
    camera();
    quad("Diamond", Vec3(0), material("Unlit", Color{1, 1, 1, 1}), 1.2f, 2).setEulerAngles(Vec3(0, 0, 30));
    draw(*r);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int v = at(x, y)[0];
            ASSERT_TRUE(v == 0 || v == 255) << x << "," << y << ": " << v;
        }
}

// The quad would fill the frame if it were drawn, so a black pixel and zero draws show that
// nothing is rendered without a camera. The frame can still be read back, as draw() requires.
TEST_F(GlStats, NoCameraLeavesABlackFrame) {
    auto r = makeRenderer();
    quad("Quad", Vec3(0), material("Unlit"), 2, 2);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 0);
    EXPECT_TRUE(near(at(10, 10), {0, 0, 0, 255}));
}

}  // namespace
}  // namespace gltest

namespace gltest {
namespace {

// The parts of one figure: lit quads of one material, their vertices placed
// in the figure's space, on objects that all sit at its origin.
std::vector<eng::GameObject*> figure(eng::Scene& scene, const eng::MaterialPtr& m, int parts) {
    // Every part is a child of the root and keeps the root's place. The offset goes into the
    // vertices instead, so each part needs a mesh of its own; the four used below are centred at x
    // = -0.6, -0.2, 0.2 and 0.6.
    eng::GameObject& root = scene.create("Figure");
    std::vector<eng::GameObject*> out;
    for (int i = 0; i < parts; ++i) {
        auto mesh = quadMesh(0.3f, 0.3f, 2);
        for (auto& p : mesh->positions) p.x += -0.6f + 0.4f * static_cast<float>(i);
        auto& o = scene.create("Part" + std::to_string(i), &root);
        auto& r = o.addComponent<eng::MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(m);
        out.push_back(&o);
    }
    return out;
}

// Lit parts can be joined when they share both material and transform. The test then breaks this
// in two ways, hiding one part and moving another, and checks that the joined draw follows each
// change on the next frame.
TEST_F(GlStats, PartsOfOneMaterialAndPlaceDrawAsOne) {
    auto r = makeRenderer();
    camera();
    const auto parts = figure(*scene_, material("Lit", Color{0, 1, 0, 1}), 4);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().triangles, 4 * 8);
    for (int x : {32 - 10, 32 - 3, 32 + 3, 32 + 10}) EXPECT_GT(at(x, 32)[1], 0) << "part at x " << x;

    // Part 1 spans x from -0.35 to -0.05, which includes column 29, so that column must turn black
    // while column 35, in part 2, stays lit.
    parts[1]->setActive(false);
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(r->lastFrameStats().triangles, 3 * 8);
    EXPECT_TRUE(near(at(32 - 3, 32), {0, 0, 0, 255})) << "a hidden part is left out of the joined draw";
    EXPECT_GT(at(32 + 3, 32)[1], 0);

    // Part 3 no longer shares the others' place. Parts 0 and 2 still join, which gives two draws,
    // and the triangle count stays at 24 because nothing else was hidden.
    parts[3]->setLocalPosition(Vec3(0, 0.5f, 0));
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 2) << "a part moved on its own draws on its own";
    EXPECT_EQ(r->lastFrameStats().triangles, 3 * 8);
}

}  // namespace
}  // namespace gltest
