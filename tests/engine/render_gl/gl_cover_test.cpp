// Cameras under one that paints its whole view opaque are not drawn, and only then.
#include <algorithm>

#include "gl_fixture.hpp"

namespace gltest {
namespace {

using eng::Color;
using eng::Vec3;

class GlCover : public GlTest {
public:
    // A studio camera drawing a lit red quad on layer 0, and an
    // overlay camera above it drawing a sprite over the whole view on layer 9.
    void build() {
        camera("Studio").cullingMask = 1u << 0;
        wall_ = texture(1, 1, {{255, 0, 0, 255}});
        quad("Wall", Vec3(0, 0, 1), material("Lit", Color{1, 1, 1, 1}, wall_), 1, 4);
        overlay_ = &camera("Overlay");
        overlay_->depth = 1;
        overlay_->clearFlags = eng::ClearFlags::DepthOnly;
        overlay_->cullingMask = 1u << 9;
        auto& o = scene_->create("Cover");
        o.setLayer(9);
        o.setPosition(Vec3(0, 0, 2));
        cover_ = &o.addComponent<eng::SpriteRenderer>();
        cover_->sprite = texture(1, 1, {{0, 0, 255, 255}});
        cover_->size = eng::Vec2(2.2f, 2.2f);
    }
    eng::TexturePtr wall_;
    eng::Camera* overlay_ = nullptr;
    eng::SpriteRenderer* cover_ = nullptr;
};

TEST_F(GlCover, AnOpaquePictureOverTheWholeViewHidesTheCamerasBelow) {
    auto r = makeRenderer();
    build();
    draw(*r);   // the first frame learns that the picture is opaque
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 1);
    EXPECT_TRUE(near(at(32, 32), {0, 0, 255, 255}));
    EXPECT_NE(wall_->gpuHandle, 0u) << "the hidden camera's textures are uploaded all the same";
}

TEST_F(GlCover, CamerasBelowAreDrawnWhenAnythingMayShowThrough) {
    struct Case {
        const char* what;
        void (*change)(GlCover&);
    };
    const Case cases[] = {
        {"translucent tint", [](GlCover& t) { t.cover_->color.a = 0.99f; }},
        {"a clear texel", [](GlCover& t) { t.cover_->sprite = texture(2, 1, {{0, 0, 255, 255}, {0, 0, 255, 0}}); }},
        {"short of one edge", [](GlCover& t) { t.cover_->gameObject().setPosition(Vec3(0.15f, 0, 2)); }},
        {"turned in the view", [](GlCover& t) { t.cover_->gameObject().setLocalEulerAngles(Vec3(0, 0, 20)); }},
        {"behind the far plane", [](GlCover& t) { t.cover_->gameObject().setPosition(Vec3(0, 0, 5000)); }},
        {"no depth clear", [](GlCover& t) { t.overlay_->clearFlags = eng::ClearFlags::Nothing; }},
        {"part of the screen", [](GlCover& t) { t.overlay_->rect = eng::Rect{0, 0, 1, 0.9f}; }},
        {"sprite off", [](GlCover& t) { t.cover_->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        scene_ = std::make_unique<eng::Scene>();
        auto r = makeRenderer();
        build();
        c.change(*this);
        r->recordDraws(true);
        draw(*r);
        draw(*r);
        const auto draws = r->lastFrameDraws();
        EXPECT_TRUE(std::any_of(draws.begin(), draws.end(), [](const std::string& d) { return d.rfind("Studio:", 0) == 0; }))
            << c.what;
    }
}

TEST_F(GlCover, ACameraClearingItsWholeViewHidesThoseBelow) {
    auto r = makeRenderer();
    build();
    cover_->setEnabled(false);
    overlay_->clearFlags = eng::ClearFlags::SolidColor;
    overlay_->backgroundColor = Color{0, 1, 0, 1};
    draw(*r);
    EXPECT_EQ(r->lastFrameStats().drawCalls, 0);
    EXPECT_TRUE(near(at(32, 32), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace gltest
