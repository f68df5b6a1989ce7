/*
 * Creates one offscreen window and GL context for the whole test program and gives each test an
 * empty scene to fill. A test makes a renderer, adds a camera and some objects through the
 * helpers, then calls draw(), which renders the scene and copies the frame into pixels_. at()
 * looks into that copy, so it is meaningful only after a draw, and near() compares the colour it
 * returns within a tolerance. The context has to exist before a renderer is made.
 */
#include "gl_fixture.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/resources/png.hpp"

namespace gltest {

std::unique_ptr<eng::SdlApp> GlTest::app_;

// Builds (cells + 1)² vertices row by row from the top left, so neighbouring cells share corners.
// `cells` must be at least 1, because the coordinates are divided by it.
eng::MeshPtr quadMesh(float w, float h, int cells) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "quad";
    std::vector<uint32_t> idx;
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(cells);
            const float v = static_cast<float>(y) / static_cast<float>(cells);   // 0 at the top
            m->positions.emplace_back((u - 0.5f) * w, (0.5f - v) * h, 0.0f);
            m->normals.emplace_back(0, 0, -1);
            m->uvs.emplace_back(u, v);
        }
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t y = 0; y < static_cast<uint32_t>(cells); ++y)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // Corners of one cell: a and b on the upper row, c and d below. With cells = 1, row is
            // 2 and the triangles are 0,2,3 and 0,3,1.
            const uint32_t a = y * row + x, b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, c, d, a, d, b});
        }
    m->submeshes.push_back(idx);
    m->computeBounds();
    return m;
}

// Runs once per suite, but the first suite's context is kept for the later ones. The headless
// drivers are chosen before the app is created.
void GlTest::SetUpTestSuite() {
    if (app_) return;
    eng::useHeadlessDrivers();
    eng::SdlAppOptions o;
    o.headless = true;
    o.width = kWindowW;
    o.height = kWindowH;
    app_ = eng::SdlApp::create(o);
}

void GlTest::TearDownTestSuite() {}

// A fatal failure here makes googletest skip the test body, so tests can use app_ without checking
// it.
void GlTest::SetUp() {
    ASSERT_NE(app_, nullptr) << "no offscreen GLES 3 context";
    scene_ = std::make_unique<eng::Scene>();
}

std::unique_ptr<eng::Renderer> GlTest::makeRenderer(int samples, std::shared_ptr<eng::FontLibrary> fonts,
                                                    bool copyToScreen) {
    eng::GlRendererOptions o;
    o.samples = samples;
    o.fonts = std::move(fonts);
    o.copyToScreen = copyToScreen;
    return eng::makeGlRenderer(o);
}

// With half-height 1 in a 64-pixel square frame, one world unit is 32 pixels: world (0.5, 0.5)
// lands at column 48, row 16.
eng::Camera& GlTest::camera(const char* name, eng::Color background) {
    auto& o = scene_->create(name);
    o.setPosition(eng::Vec3(0, 0, -10));
    auto& c = o.addComponent<eng::Camera>();
    c.orthographic = true;
    c.orthographicSize = 1;
    c.backgroundColor = background;
    return c;
}

eng::GameObject& GlTest::quad(const char* name, eng::Vec3 pos, eng::MaterialPtr material, float size, int cells) {
    auto& o = scene_->create(name);
    o.setPosition(pos);
    auto& r = o.addComponent<eng::MeshRenderer>();
    r.mesh = quadMesh(size, size, cells);
    r.setSharedMaterial(std::move(material));
    return o;
}

eng::MaterialPtr GlTest::material(const char* shader, eng::Color color, eng::TexturePtr tex) {
    auto m = std::make_shared<eng::Material>("m", shader);
    m->setColor(color);
    if (tex) m->setMainTexture(std::move(tex));
    return m;
}

void GlTest::draw(eng::Renderer& r) {
    r.render(*scene_, w_, h_);
    ASSERT_TRUE(r.readPixels(0, 0, w_, h_, pixels_));
    ASSERT_EQ(pixels_.size(), static_cast<size_t>(w_ * h_ * 4));
}

// Four bytes a pixel, rows from the top: (32, 32) in a 64-wide frame starts at byte 8320.
// Coordinates are not range-checked.
RGBA GlTest::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void GlTest::saveForLooking(const std::vector<uint8_t>& rgba, const char* name) const {
    const char* dir = std::getenv("ATELIER_SCREENSHOT_DIR");
    if (!dir) return;
    eng::Texture frame("frame", w_, h_, rgba);
    std::vector<uint8_t> png;
    ASSERT_TRUE(eng::encodePng(frame, png, true));
    const auto file = std::filesystem::path(dir) / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    std::printf("%s written (%s, %s)\n", file.c_str(), SDL_GetCurrentVideoDriver(), app_->glVersion().c_str());
}

::testing::AssertionResult near(const RGBA& got, const RGBA& want, int tol) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(got[c] - want[c]) > tol) {
            std::ostringstream s;
            s << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << ") want (" << want[0] << ","
              << want[1] << "," << want[2] << "," << want[3] << ")";
            return ::testing::AssertionFailure() << s.str();
        }
    return ::testing::AssertionSuccess();
}

}  // namespace gltest
