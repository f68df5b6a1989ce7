// The photo is the real rendered frame: on the shipped studio with offscreen
// GL and two synthetic cameras, the shutter writes a PNG as tall and wide as
// the screen is high, with the studio in it and without the flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "engine/core/files.hpp"
#include "engine/harness/headless.hpp"
#include "engine/resources/png.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"

namespace fs = std::filesystem;

namespace {

const char* kScript = R"(frames 5
tap "Interfejs splash ekran_1"
wait "Camera intro" inactive 5
seconds 1
tap "ScreenShot"
seconds 1
tap "CameraPlay"
seconds 0.5
tap "Interfejs splash ekran_3"
wait "Share IKONE" active 5
)";

TEST(PhotoGl, ThePhotoIsTheFinishedFrameAfterTheFlash) {
    const fs::path dir = fs::temp_directory_path() / ("atelier-photo-gl-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    std::ofstream(dir / "shoot.atl") << kScript;

    eng::HarnessOptions o;
    o.headless = true;
    o.render = "gl";
    o.contentDir = ATELIER_BUILT_CONTENT;
    o.saveDir = (dir / "save").string();
    o.scriptFile = (dir / "shoot.atl").string();
    o.now = "2026-12-23T12:00:00";
    o.cameras = 2;
    o.online = false;
    o.memoryMb = 4096;
    const int code = eng::runHeadless(o, [](eng::World& world) {
        Game::registerWithWorlds();
        return !world.loadScene("Scene/Atelier.json").empty();
    });
    ASSERT_EQ(code, 0);

    const auto bytes = eng::readFile(dir / "save" / "Screenshot0.png");
    ASSERT_TRUE(bytes.has_value());
    const eng::TexturePtr photo = eng::decodePng(std::vector<uint8_t>(bytes->begin(), bytes->end()), "photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 720);
    EXPECT_EQ(photo->height(), 720);
    // Not blank: many colours; not the flash: far from all white.
    std::set<uint32_t> colours;
    double brightness = 0;
    const auto& px = photo->pixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        colours.insert(uint32_t(px[i]) << 16 | uint32_t(px[i + 1]) << 8 | px[i + 2]);
        brightness += (px[i] + px[i + 1] + px[i + 2]) / 3.0;
        EXPECT_EQ(px[i + 3], 255) << "at byte " << i;
        if (px[i + 3] != 255) break;
    }
    brightness /= double(px.size() / 4);
    EXPECT_GT(colours.size(), 500u);
    EXPECT_LT(brightness, 200.0);
    EXPECT_GT(brightness, 5.0);
    fs::remove_all(dir);
}

}  // namespace
