// The studio test scene: a lit figure on a pedestal behind an interface
// layer (transparent quads, text in three scripts, a sprite, particles),
// seen by two cameras. Checked coarsely; written as a PNG when
// ATELIER_SCREENSHOT_DIR is set, for looking at by eye.
#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/render/particle_emitter.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/text/font_library.hpp"
#include "engine/text/rtl_shaper.hpp"
#include "gl_fixture.hpp"
#include "shapes.hpp"

namespace gltest {
namespace {

using eng::Color;
using eng::Vec3;

constexpr int kUiLayer = 5;

// One scene serves both tests: build() fills it with a 3D figure for the main camera and an
// interface on its own layer for the second camera. The pixel positions checked below depend on
// the frame size set here.
class StudioScene : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        w_ = 640;
        h_ = 360;
        build();
    }
    // Leaves the object on its default layer, which keeps it out of the interface camera's view.
    eng::GameObject& lit(const char* name, eng::MeshPtr mesh, Vec3 pos, eng::MaterialPtr m) {
        auto& o = scene_->create(name);
        o.setPosition(pos);
        auto& r = o.addComponent<eng::MeshRenderer>();
        r.mesh = std::move(mesh);
        r.setSharedMaterial(std::move(m));
        return o;
    }
    // Returns the text by reference so that callers can still set the anchor before anything is
    // drawn.
    eng::TextMesh& label(const std::string& s, Vec3 pos, float size, Color c) {
        auto& o = scene_->create("Label");
        o.setLayer(kUiLayer);
        o.setPosition(pos);
        auto& t = o.addComponent<eng::TextMesh>();
        t.text = s;
        t.style.characterSize = size;
        t.color = c;
        return t;
    }
    void build();
};

void StudioScene::build() {
    auto& main = scene_->create("Main Camera");
    main.setPosition(Vec3(0, 1.3f, -5));
    main.setEulerAngles(Vec3(8, 0, 0));
    auto& cam = main.addComponent<eng::Camera>();
    cam.fieldOfView = 35;
    cam.backgroundColor = Color{0.78f, 0.74f, 0.80f, 1};
    // Every layer but the interface one. The second camera's mask is the exact opposite, so no
    // object is drawn by both.
    cam.cullingMask = ~(1u << kUiLayer);

    lit("Pedestal", latheMesh(1.0f, 0.9f, 0.25f, 48), Vec3(0, -0.25f, 0), material("Lit", Color{0.85f, 0.85f, 0.88f, 1}));
    auto skin = material("Lit", Color{0.96f, 0.80f, 0.69f, 1});
    lit("Head", sphereMesh(0.22f, 24, 32), Vec3(0, 1.75f, 0), skin);
    // The dress: a checked fabric tiled four times, a blue decal over its lower half.
    auto fabric = texture(2, 2, {{230, 90, 120, 255}, {250, 200, 210, 255}, {250, 200, 210, 255}, {230, 90, 120, 255}});
    auto dress = material("Lit", Color{1, 1, 1, 1}, fabric);
    dress->mainTextureScale = eng::Vec2(8, 4);
    // The first texel row is fully transparent and the second opaque. The lathe has v = 0 at its
    // top, so the decal shows on the lower half only.
    dress->setTexture("_DecalTex", texture(1, 2, {{0, 0, 0, 0}, {255, 255, 255, 255}}));
    dress->setColor("_DecalColor", Color{0.2f, 0.3f, 0.9f, 0.6f});
    lit("Dress", latheMesh(0.55f, 0.18f, 1.3f, 48), Vec3(0, 0.05f, 0), dress);
    // Spans y from 1.3 to 1.6, overlapping the dress, which ends at 1.35, and the head, which
    // starts at 1.53, so no gap shows.
    lit("Body", latheMesh(0.16f, 0.12f, 0.3f, 24), Vec3(0, 1.3f, 0), skin);

    auto& ui = scene_->create("UI Camera");
    ui.setPosition(Vec3(0, 0, -10));
    auto& uc = ui.addComponent<eng::Camera>();
    uc.orthographic = true;
    // Half the view height, so the view is 2 units high and about 3.56 wide at 640 by 360.
    // Interface positions must stay within about 1.78 of the centre across.
    uc.orthographicSize = 1;
    uc.depth = 1;
    // This camera draws second because of its greater depth. Clearing only the depth buffer keeps
    // the main camera's picture, while its depth values cannot hide the interface.
    uc.clearFlags = eng::ClearFlags::DepthOnly;
    uc.cullingMask = 1u << kUiLayer;

    // The five tiles share one material, which lets them be batched; the draw call limit in the
    // test counts on this.
    auto bar = material("UnlitTransparent", Color{1, 1, 1, 0.7f});
    for (int i = 0; i < 5; ++i)
        quad(("Tile" + std::to_string(i)).c_str(), Vec3(-1.5f + 0.4f * static_cast<float>(i), -0.8f, 0), bar, 0.32f)
            .setLayer(kUiLayer);
    label("Atelier", Vec3(-1.3f, 0.8f, 0), 0.18f, Color{0.25f, 0.1f, 0.3f, 1}).style.anchor = eng::TextAnchor::UpperLeft;
    label(eng::shapeRightToLeft("مرحبا بك"), Vec3(1.3f, 0.8f, 0), 0.15f, Color{0.1f, 0.1f, 0.1f, 1}).style.anchor =
        eng::TextAnchor::UpperRight;
    label("你好 · 안녕", Vec3(1.3f, 0.5f, 0), 0.12f, Color{0.1f, 0.1f, 0.1f, 1}).style.anchor = eng::TextAnchor::UpperRight;
    auto& coin = scene_->create("Coin");
    coin.setLayer(kUiLayer);
    coin.setPosition(Vec3(-1.5f, 0.4f, 0));
    auto& sprite = coin.addComponent<eng::SpriteRenderer>();
    sprite.sprite = texture(2, 2, {{255, 210, 60, 255}, {255, 170, 30, 255}, {255, 170, 30, 255}, {255, 210, 60, 255}});
    sprite.size = eng::Vec2(0.2f, 0.2f);
    auto& sparks = scene_->create("Sparks");
    sparks.setLayer(kUiLayer);
    sparks.setPosition(Vec3(1.1f, -0.2f, 0));
    auto& p = sparks.addComponent<eng::ParticleEmitter>();
    p.startSize = 0.08f;
    p.startColor = Color{1, 0.9f, 0.4f, 1};
    p.speed = 0.6f;
    p.spreadDegrees = 60;
    p.emit(40);
    // Runs after emit, because particles must exist before they can move away from the emitter's
    // centre.
    p.simulate(0.3f);
}

TEST_F(StudioScene, RendersEveryPartAndCanBeSaved) {
    auto fonts = eng::FontLibrary::createDefault();
    auto r = makeRenderer(4, fonts);
    ASSERT_NE(r, nullptr);
    draw(*r);
    const eng::RenderStats s = r->lastFrameStats();
    // The head alone has 24 * 32 * 2 = 1536 triangles, and the three lathes add 240. A missing
    // head would bring the count far below the limit.
    EXPECT_GT(s.triangles, 1500);
    EXPECT_LT(s.drawCalls, 20) << "interface parts should batch";

    // Background in the corner; the lit figure is neither black nor blown out.
    EXPECT_TRUE(near(at(300, 340), {199, 189, 204, 255}, 3));
    // The head is centred across the frame, so column 320 hits it. Its skin colour has more red
    // than blue, and the margin of 20 tells it from a grey or white surface.
    const RGBA head = at(320, 88);
    EXPECT_GT(head[0], 150);
    EXPECT_GT(head[0], head[2] + 20);
    const RGBA dressShade = at(370, 240);
    EXPECT_GT(dressShade[0] + dressShade[1] + dressShade[2], 150);
    // Interface tiles blend over the background.
    const RGBA tile = at(50, 324);
    // White at 0.7 over the background's red of 199 gives about 0.7 * 255 + 0.3 * 199 = 238. The
    // limit of 215 lies between that and the bare background. Pixel (50, 324) is the centre of the
    // first tile, at (-1.5, -0.8).
    EXPECT_GT(tile[0], 215);
    EXPECT_NE(tile, at(300, 340));

    saveForLooking(pixels_, "studio_scene.png");
}

TEST_F(StudioScene, TheWindowShowsTheSameFrame) {
    // The window is compared with pixels_ byte for byte, so both must have the same size.
    ASSERT_EQ(w_, kWindowW);
    ASSERT_EQ(h_, kWindowH);
    auto r = makeRenderer(4, eng::FontLibrary::createDefault(), true);
    draw(*r);
    // The window's back buffer, before it is presented.
    std::vector<uint8_t> bottomUp(pixels_.size()), window(pixels_.size());
    // Framebuffer 0 is the window itself. It has to be read before present(), as the back buffer's
    // content is not guaranteed after a swap.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(w_) * 4;
    // glReadPixels returns the bottom row first, while pixels_ starts at the top, so the rows are
    // reversed: row 0 is taken from row 359.
    for (int y = 0; y < h_; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h_ - 1 - y)), row,
                    window.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    EXPECT_EQ(window, pixels_);
    saveForLooking(window, "studio_scene_window.png");
    app_->present();
}

}  // namespace
}  // namespace gltest
