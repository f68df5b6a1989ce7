// A photo that cannot be written because the disk is full: the capture stops
// before the frame shows, the log says why, and the earlier photo is kept.
// The full disk is a file-size limit in a child process (SIGXFSZ ignored, so
// a write past the limit fails with EFBIG, as a full disk fails with ENOSPC);
// the shipped studio runs headless with the null renderer.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/harness/headless.hpp"
#include "engine/world/world.hpp"
#include "game/game.hpp"

namespace fs = std::filesystem;

namespace {

// The shutter, then long enough for the frame and the share buttons to have
// come; neither may show, and the buttons the capture hid are back.
const char* kScript = R"(frames 5
tap "Interfejs splash ekran_1"
wait "Camera intro" inactive 5
seconds 1
tap "ScreenShot"
seconds 1
tap "Interfejs splash ekran_3"
seconds 3
expect obj("okvir slike").activeInHierarchy == false
expect obj("Share IKONE").activeInHierarchy == false
expect obj("Interfejs splash ekran_3").activeInHierarchy == true
expect files["Screenshot1.png"] == null
expect files["Screenshot0.png"].size == 20000
)";

// Far above the saved settings (under 1 KB), below a photo (the null
// renderer's black square is about 15 KB).
constexpr rlim_t kFileSizeLimit = 8 << 10;

// Runs the game in this (child) process with the limit; exits with the runner's code.
void shootWithAFullDisk(const fs::path& dir) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::exit(90);
    eng::HarnessOptions o;
    o.headless = true;
    o.render = "null";
    o.contentDir = ATELIER_BUILT_CONTENT;
    o.saveDir = (dir / "save").string();
    o.scriptFile = (dir / "shoot.atl").string();
    o.now = "2026-12-23T12:00:00";
    o.cameras = 2;
    o.online = false;
    o.memoryMb = 4096;
    std::exit(eng::runHeadless(o, [](eng::World& world) {
        Game::registerWithWorlds();
        return !world.loadScene("Scene/Atelier.json").empty();
    }));
}

TEST(PhotoDiskFull, StopsBeforeTheFrameLogsWhyAndKeepsEarlierPhotos) {
    // The child is a fresh run of this binary (nothing forked from this one)
    // that runs this test again up to the exit: the folder is named after
    // the parent, which alone prepares and checks it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* parent = std::getenv("ATELIER_PHOTO_FULL_PARENT");
    const fs::path dir = fs::temp_directory_path() /
                         ("atelier-photo-full-" + (parent ? std::string(parent) : std::to_string(::getpid())));
    const std::string earlier(20000, 'e');   // an earlier photo, larger than the limit itself
    if (!parent) {
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        std::ofstream(dir / "shoot.atl") << kScript;
        std::ofstream(dir / "save" / "Screenshot0.png", std::ios::binary) << earlier;
        ::setenv("ATELIER_PHOTO_FULL_PARENT", std::to_string(::getpid()).c_str(), 1);
    }

    EXPECT_EXIT(shootWithAFullDisk(dir), ::testing::ExitedWithCode(0),
                "Photo not saved \\(cannot write [^)]*Screenshot1\\.png[^)]*File too large\\); the frame is not shown");

    ::unsetenv("ATELIER_PHOTO_FULL_PARENT");
    EXPECT_EQ(eng::readFile(dir / "save" / "Screenshot0.png"), earlier);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "save")) names.push_back(entry.path().filename().string());
    for (const auto& name : names) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_NE(std::find(names.begin(), names.end(), "prefs.json"), names.end());   // the game did run here
    fs::remove_all(dir);
}

}  // namespace
