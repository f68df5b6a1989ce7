#pragma once
// A headless GL context (SDL's offscreen driver) shared by the GL tests, a
// small scene built per test, and helpers to read the rendered pixels.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/platform/sdl_app.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/renderer_components.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"

namespace gltest {

using RGBA = std::array<int, 4>;

inline eng::TexturePtr texture(int w, int h, std::vector<RGBA> texels) {
    std::vector<uint8_t> px;
    for (auto& t : texels)
        for (int c : t) px.push_back(static_cast<uint8_t>(c));
    return std::make_shared<eng::Texture>("test", w, h, std::move(px));
}

// A w × h quad in the XY plane facing -z (towards a camera at negative z);
// uvs with v = 0 at the top, as glTF stores them. Optionally subdivided so it
// is not batched as a small mesh.
eng::MeshPtr quadMesh(float w, float h, int cells = 1);

class GlTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 64;              // most test frames
    static constexpr int kWindowW = 640, kWindowH = 360;  // the (offscreen) window
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    // A renderer (no MSAA unless asked, so edges are exact).
    std::unique_ptr<eng::Renderer> makeRenderer(int samples = 0, std::shared_ptr<eng::FontLibrary> fonts = nullptr,
                                                bool copyToScreen = false);
    // An orthographic camera at z = -10 looking along +z; half-height 1.
    eng::Camera& camera(const char* name = "Camera", eng::Color background = {0, 0, 0, 1});
    // An object at `pos` with a MeshRenderer of a quad and `material`.
    eng::GameObject& quad(const char* name, eng::Vec3 pos, eng::MaterialPtr material, float size = 2, int cells = 1);
    eng::MaterialPtr material(const char* shader, eng::Color color = {1, 1, 1, 1}, eng::TexturePtr tex = nullptr);

    // Renders the scene at kW × kH and reads the frame back.
    void draw(eng::Renderer& r);
    // The pixel at column x, row y counted from the top.
    RGBA at(int x, int yFromTop) const;
    // Writes `rgba` (this frame's size) as a PNG under ATELIER_SCREENSHOT_DIR,
    // when it is set, for looking at by eye.
    void saveForLooking(const std::vector<uint8_t>& rgba, const char* name) const;

    static std::unique_ptr<eng::SdlApp> app_;
    std::unique_ptr<eng::Scene> scene_;
    std::vector<uint8_t> pixels_;
    int w_ = kW, h_ = kH;
};

// Channels within `tol` of the expected colour (alpha included).
::testing::AssertionResult near(const RGBA& got, const RGBA& want, int tol = 6);

}  // namespace gltest
