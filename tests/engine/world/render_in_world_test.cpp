// Render components inside a world: screen size, the world's text measurer,
// materials and sprites loaded through resources.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/world/world.hpp"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Every text measures 7 x 3, to tell it from the fixed-advance measurer.
class SevenByThree final : public TextMeasurer {
public:
    // Ignores the text and the style, so a size of 7 × 3 in a test can only have come from this
    // measurer.
    Vec2 measure(const std::string&, const TextStyle&) const override { return Vec2(7, 3); }
};

// Builds an 800 × 600 world over a temporary folder that holds one material, "Mat/red".
class RenderInWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        dir = fs::temp_directory_path() / ("atelier-render-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Mat");
        // The temporary stream closes the file at the end of the statement, so the material is
        // complete on disk before a test loads it.
        std::ofstream(dir / "Mat" / "red.mat.json") << R"({ "color": [1, 0, 0, 1] })";
        WorldOptions options;
        options.contentDir = dir;
        options.screenWidth = 800;
        options.screenHeight = 600;
        Platform platform;
        platform.textMeasurer = std::make_unique<SevenByThree>();
        // The platform, and with it the measurer, is moved into the world and must not be used
        // afterwards.
        world = std::make_unique<World>(options, std::move(platform));
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(dir);
        Log::setEcho(true);
    }
    // Takes the inside of a "components" array and wraps it in an object named "O". Several
    // components can be given, separated by commas.
    GameObject& load(const std::string& components) {
        auto made = loadSceneText(R"({ "name": "O", "components": [ )" + components + " ] }", "scene.json",
                                  world->scene(), world->componentTypes());
        EXPECT_EQ(made.size(), 1u);
        return *made.at(0);
    }

    fs::path dir;
    std::unique_ptr<World> world;
};

TEST_F(RenderInWorld, CameraAspectFollowsTheScreenAndTheViewport) {
    Camera* cam = load(R"({ "type": "Camera", "rect": [0, 0, 0.5, 1] })").getComponent<Camera>();
    // The viewport covers half the width, so it is 400 × 600 pixels. The aspect comes from the
    // viewport and not from the whole screen.
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 600.0f);
    world->setScreenSize(600, 800);
    // No frame runs after the resize, so the aspect must follow the new screen size at once.
    EXPECT_FLOAT_EQ(cam->aspect(), 300.0f / 800.0f);
    // A point straight ahead of the camera lands in the middle of its 300-pixel viewport, at 150,
    // not in the middle of the screen at 300.
    EXPECT_NEAR(cam->worldToScreenPoint(Vec3(0, 0, 10)).x, 150, 1e-3);
}

TEST_F(RenderInWorld, TextMeshUsesTheWorldsMeasurer) {
    TextMesh* t = load(R"({ "type": "TextMesh", "text": "x", "characterSize": 0.5 })").getComponent<TextMesh>();
    EXPECT_EQ(t->localSize(), Vec2(7, 3));
    // characterSize scales the world size but not the local one: 7 × 0.5 = 3.5 and 3 × 0.5 = 1.5.
    EXPECT_EQ(t->worldSize(), Vec2(3.5f, 1.5f));
}

TEST_F(RenderInWorld, MaterialsLoadThroughResourcesAndMissingOnesAreLogged) {
    Log::clear();
    auto* r = load(R"({ "type": "MeshRenderer", "mesh": "quad", "materials": ["Mat/red", "Mat/none"] })")
                  .getComponent<MeshRenderer>();
    ASSERT_NE(r->sharedMaterial(0), nullptr);
    EXPECT_EQ(r->sharedMaterial(0)->color(), (Color{1, 0, 0, 1}));
    // The material that could not be loaded keeps its slot as null, so the numbering of the slots
    // still matches the file.
    EXPECT_EQ(r->sharedMaterial(1), nullptr);
    bool named = false;
    for (const auto& l : Log::lines()) named = named || l.find("Mat/none") != std::string::npos;
    EXPECT_TRUE(named);
    auto* again = load(R"({ "type": "MeshRenderer", "material": "Mat/red" })").getComponent<MeshRenderer>();
    // Compares pointers, not colours: a second load of the same path must return the same material
    // object, so a change to it shows on both renderers.
    EXPECT_EQ(again->sharedMaterial(0), r->sharedMaterial(0)) << "one shared material per path";
}

}  // namespace
}  // namespace eng::test
